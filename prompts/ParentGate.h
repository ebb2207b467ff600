// The grown-up check in front of links and of wiping progress: a number written in Malay words
// ("empat puluh tujuh"), typed on a keypad in digits and confirmed, `rounds` times in a row, a new
// number each time. A small child cannot read it and a child tapping at random almost never types
// it: each round needs the exact two digits and then OK out of thirteen keys. A wrong answer closes
// the check and keeps it shut for `lockSeconds`; the lock is stored with the moment it ends, so
// leaving the page or restarting the game does not lift it, and a clock turned back does not
// shorten it. A pass is a one-time ticket that the asking component takes: an operation that a
// button calls directly, without the check, finds no ticket and does nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/reflect/Event.h"

namespace tunas {

class Registry;
class Text;

class ParentGate : public Component {
 public:
  static constexpr const char* kLockKey = "Parent Gate Locked Until";  // ms since 1970, as text
  static constexpr int kDigits = 2;
  static void Register(Registry& reg);

  Ref<Text> textQuestion;        // the number in words
  Ref<Text> textEntry;           // what has been typed: "4 _"
  Ref<GameObject> panelWrong;    // optional; shown after a wrong answer and while locked
  Ref<GameObject> backdropWrong; // optional; dims the screen behind panelWrong
  Event onAsk;                   // when the check opens: the voice that asks for a grown-up
  int rounds = 2;
  float lockSeconds = 10.f;
  std::string answer;     // the digits of the open question (for automation)
  std::string nextDigit;  // the digit to type next (for automation)

  // Opens the check (this object) with a fresh number; `onPassed` runs after the last right answer,
  // `onFailed` after a wrong one. Refused (false) while locked, with the wrong-answer note shown.
  bool Ask(std::function<void()> onPassed, std::function<void()> onFailed);
  void Digit(int digit);  // the keypad's digit keys
  void Erase();           // takes back the last digit
  void Submit();          // OK: the typed number is judged
  void Close();           // the grown-up's own way out, without passing
  // True once after a pass; the ticket goes with the first taker or the next Ask.
  bool TakePass();

  bool locked() const;
  std::int64_t lockRemainingMs() const;

 private:
  void NewQuestion();
  void ShowEntry();
  void ShowWrong();
  void Wrong();
  void Reset();

  std::function<void()> onPassed_;
  std::function<void()> onFailed_;
  std::string typed_;
  int roundsLeft_ = 0;
  int last_ = -1;
  bool open_ = false;
  bool pass_ = false;
};

}  // namespace tunas
