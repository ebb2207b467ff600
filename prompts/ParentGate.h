// The grown-up check in front of links and of wiping progress: a sum to work out, shown in digits and not
// spoken, answered on one of several buttons, `rounds` times in a row. A child tapping at random passes it by
// chance rarely (1 in 16 with four buttons and two rounds), and a wrong answer closes it and keeps it shut
// for `lockSeconds`, so guessing again is slow. A pass is a one-time ticket that the asking component takes:
// an operation that a button calls directly, without the check, finds no ticket and does nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Registry;
class Text;

class ParentGate : public Component {
 public:
  static void Register(Registry& reg);

  Ref<Text> textQuestion;              // "7 + 5 = ?"
  std::vector<Ref<Text>> textAnswers;  // the label of each answer button; button i calls Answer(i)
  Ref<GameObject> panelWrong;          // optional; shown after a wrong answer
  int rounds = 2;
  float lockSeconds = 10.f;
  std::string answer;  // the right answer as shown, while a question is open (for automation)

  // Opens the check (this object) with a fresh sum; `onPassed` runs after the last right answer, `onFailed`
  // after a wrong one. Refused (false) while locked or when there are under two answers.
  bool Ask(std::function<void()> onPassed, std::function<void()> onFailed);
  void Answer(int index);
  void Close();  // the grown-up's own way out, without passing
  // True once after a pass; the ticket goes with the first taker or the next Ask.
  bool TakePass();

  int correctIndex() const { return correct_; }
  bool locked() const;

 private:
  void NewQuestion();

  std::function<void()> onPassed_;
  std::function<void()> onFailed_;
  int correct_ = -1;
  int roundsLeft_ = 0;
  bool pass_ = false;
  std::int64_t lockedUntilUs_ = 0;
};

}  // namespace tunas
