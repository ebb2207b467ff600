/*
 * Ask opens the check and NewQuestion sets a number; Digit and Erase edit typed_, and Submit
 * compares it with answer, then starts the next round, passes, or hands over to Wrong. Passing and
 * failing both move their callback out, call Reset and hide the object before they run it. pass_
 * is true only from the end of Submit until its callback returns, so TakePass has to be called
 * from inside that callback. The lock has no member of its own: its end is read from the
 * preference store on each query.
 */
#include "prompts/ParentGate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Text.h"
#include "prompts/MalayNumber.h"

namespace tunas {
namespace {

// The whole text has to be a number that fits. Empty text, "12ab" or an overflowing value gives 0,
// an end long past, which means no lock.
std::int64_t StoredLockEnd() {
  std::string text = PreferenceStore::GetString(ParentGate::kLockKey);
  std::int64_t end = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), end);
  return ec == std::errc() && ptr == text.data() + text.size() ? end : 0;
}

void StoreLockEnd(std::int64_t end) { PreferenceStore::SetString(ParentGate::kLockKey, std::to_string(end)); }

}  // namespace

// Though const, this can write to the store. With lockSeconds 10, now 50000 and a stored end of
// 90000, the 40000 left exceeds 10000, so 60000 is stored and 10000 returned.
std::int64_t ParentGate::lockRemainingMs() const {
  std::int64_t now = WallClock::NowMs();
  std::int64_t end = StoredLockEnd();
  std::int64_t longest = std::llround(std::max(0.f, lockSeconds) * 1000.0);
  // An end further off than a whole lock means the clock was turned back: the lock starts again
  // from now rather than lasting until the clock catches up, or being cut short.
  if (end - now > longest) {
    end = now + longest;
    StoreLockEnd(end);
  }
  return std::max<std::int64_t>(0, end - now);
}

bool ParentGate::locked() const { return lockRemainingMs() > 0; }

bool ParentGate::Ask(std::function<void()> onPassed, std::function<void()> onFailed) {
  // Even an Ask that is then refused cancels an earlier ticket. A refusal drops both callbacks
  // without running either.
  pass_ = false;
  if (locked()) {
    Log::Info("ParentGate: locked after a wrong answer");
    ShowWrong();
    return false;
  }
  if (!textQuestion || !textEntry) {
    Log::Error("ParentGate: needs a question text and an entry text");
    return false;
  }
  onPassed_ = std::move(onPassed);
  onFailed_ = std::move(onFailed);
  // A setting of zero or less still asks one question.
  roundsLeft_ = std::max(1, rounds);
  open_ = true;
  NewQuestion();
  gameObject()->SetActive(true);
  onAsk.Invoke();
  return true;
}

// "X puluh Y": two digits, neither of them 0, never the same number twice running.
void ParentGate::NewQuestion() {
  // Starting from last_ forces at least one draw. A 30 is drawn again, since 30 % 10 is 0.
  int n = last_;
  while (n == last_ || n % 10 == 0) n = Random::Range(21, 100);
  last_ = n;
  answer = std::to_string(n);
  textQuestion->SetText(MalayNumber::Words(n));
  typed_.clear();
  ShowEntry();
}

void ParentGate::ShowEntry() {
  // Digits and blanks are spaced out, so the entry never reads like a key's label.
  std::string shown;
  for (int i = 0; i < kDigits; ++i) {
    if (i) shown += ' ';
    shown += i < static_cast<int>(typed_.size()) ? typed_[static_cast<size_t>(i)] : '_';
  }
  if (textEntry) textEntry->SetText(shown);
  // Goes by position, not by what was typed: for 47 it is "7" after any first digit, and empty
  // once both places are filled.
  nextDigit = typed_.size() < answer.size() ? answer.substr(typed_.size(), 1) : "";
}

void ParentGate::Digit(int digit) {
  // A full entry ignores further digits until Erase or Submit.
  if (!open_ || digit < 0 || digit > 9 || static_cast<int>(typed_.size()) >= kDigits) return;
  typed_ += static_cast<char>('0' + digit);
  ShowEntry();
}

void ParentGate::Erase() {
  if (!open_ || typed_.empty()) return;
  typed_.pop_back();
  ShowEntry();
}

void ParentGate::Submit() {
  if (!open_) return;  // not asked: a stray tap
  // An unfinished entry counts as wrong too: "4" is not "47".
  if (typed_ != answer) return Wrong();
  // With two rounds, the first right answer leaves 1 and asks again; the second leaves 0 and goes
  // on to the pass.
  if (--roundsLeft_ > 0) return NewQuestion();
  // Taken out first because Reset clears onPassed_.
  auto done = std::move(onPassed_);
  Reset();
  pass_ = true;
  gameObject()->SetActive(false);
  if (done) done();
  pass_ = false;  // a ticket not taken at once is not kept for later
}

void ParentGate::Wrong() {
  auto failed = std::move(onFailed_);
  Reset();
  // Stored before the callback runs, so with a positive lockSeconds an Ask made from inside it is
  // already refused.
  StoreLockEnd(WallClock::NowMs() + std::llround(std::max(0.f, lockSeconds) * 1000.0));
  gameObject()->SetActive(false);
  ShowWrong();
  Log::Info("ParentGate: wrong answer");
  if (failed) failed();
}

void ParentGate::ShowWrong() {
  if (backdropWrong) backdropWrong->SetActive(true);
  if (panelWrong) panelWrong->SetActive(true);
}

// Leaves last_ alone, so the next Ask does not repeat the number just used, and pass_, which
// Submit and Close set themselves.
void ParentGate::Reset() {
  open_ = false;
  typed_.clear();
  answer.clear();
  nextDigit.clear();
  onPassed_ = nullptr;
  onFailed_ = nullptr;
}

// Runs neither callback and stores no lock.
void ParentGate::Close() {
  Reset();
  pass_ = false;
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
      .field<&ParentGate::textEntry>("textEntry")
      .field<&ParentGate::panelWrong>("panelWrong")
      .field<&ParentGate::backdropWrong>("backdropWrong")
      .field<&ParentGate::onAsk>("onAsk")
      .field<&ParentGate::rounds>("rounds")
      .field<&ParentGate::lockSeconds>("lockSeconds")
      .field<&ParentGate::answer>("answer")
      .field<&ParentGate::nextDigit>("nextDigit")
      .op<&ParentGate::Digit>("Digit")
      .op<&ParentGate::Erase>("Erase")
      .op<&ParentGate::Submit>("Submit")
      .op<&ParentGate::Close>("Close");
}

}  // namespace tunas
