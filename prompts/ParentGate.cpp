#include "prompts/ParentGate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Text.h"

namespace tunas {

bool ParentGate::locked() const { return Time::timeUs() < lockedUntilUs_; }

bool ParentGate::Ask(std::function<void()> onPassed, std::function<void()> onFailed) {
  pass_ = false;
  if (locked()) {
    Log::Info("ParentGate: locked after a wrong answer");
    return false;
  }
  int labels = 0;
  for (auto& t : textAnswers) labels += t ? 1 : 0;
  if (!textQuestion || labels < 2 || labels != static_cast<int>(textAnswers.size())) {
    Log::Error("ParentGate: needs a question text and at least two answer texts");
    return false;
  }
  onPassed_ = std::move(onPassed);
  onFailed_ = std::move(onFailed);
  roundsLeft_ = std::max(1, rounds);
  NewQuestion();
  gameObject()->SetActive(true);
  return true;
}

// Sums of two numbers from 2 to 9: easy for a reader of numbers, opaque to a small child. The wrong answers
// sit close to the right one, all different and above zero.
void ParentGate::NewQuestion() {
  int a = Random::Range(2, 10);
  int b = Random::Range(2, 10);
  int sum = a + b;
  textQuestion->SetText(std::to_string(a) + " + " + std::to_string(b) + " = ?");
  int n = static_cast<int>(textAnswers.size());
  correct_ = Random::Range(0, n);
  answer = std::to_string(sum);
  // Nearby values, widened by the number of buttons so that there are always enough to draw from.
  std::vector<int> wrong;
  for (int v = std::max(1, sum - 5); v <= sum + 5 + n; ++v)
    if (v != sum) wrong.push_back(v);
  std::shuffle(wrong.begin(), wrong.end(), Random::Generator());
  for (int i = 0, next = 0; i < n; ++i)
    textAnswers[i]->SetText(std::to_string(i == correct_ ? sum : wrong[next++]));
}

void ParentGate::Answer(int index) {
  if (correct_ < 0 || !gameObject()->activeSelf()) return;  // not asked: a stray tap
  if (index == correct_) {
    if (--roundsLeft_ > 0) {
      NewQuestion();
      return;
    }
    correct_ = -1;
    answer.clear();
    pass_ = true;
    gameObject()->SetActive(false);
    auto done = std::move(onPassed_);
    onFailed_ = nullptr;
    if (done) done();
    pass_ = false;  // a ticket not taken at once is not kept for later
    return;
  }
  correct_ = -1;
  answer.clear();
  lockedUntilUs_ = Time::timeUs() + std::llround(std::max(0.f, lockSeconds) * 1e6);
  gameObject()->SetActive(false);
  if (panelWrong) panelWrong->SetActive(true);
  Log::Info("ParentGate: wrong answer");
  auto failed = std::move(onFailed_);
  onPassed_ = nullptr;
  if (failed) failed();
}

void ParentGate::Close() {
  correct_ = -1;
  answer.clear();
  pass_ = false;
  onPassed_ = nullptr;
  onFailed_ = nullptr;
  gameObject()->SetActive(false);
}

bool ParentGate::TakePass() {
  bool had = pass_;
  pass_ = false;
  return had;
}

void ParentGate::Register(Registry& reg) {
  reg.component<ParentGate>("ParentGate")
      .field<&ParentGate::textQuestion>("textQuestion")
      .field<&ParentGate::textAnswers>("textAnswers")
      .field<&ParentGate::panelWrong>("panelWrong")
      .field<&ParentGate::rounds>("rounds")
      .field<&ParentGate::lockSeconds>("lockSeconds")
      .field<&ParentGate::answer>("answer")
      .op<&ParentGate::Answer>("Answer")
      .op<&ParentGate::Close>("Close");
}

}  // namespace tunas
