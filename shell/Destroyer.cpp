/*
 * Destroys the object it sits on, at once or from a coroutine that waits first. The timed calls
 * return immediately; the destruction follows when the wait ends.
 */
#include "shell/Destroyer.h"

#include "platform/reflect/Registry.h"

namespace tunas {

void Destroyer::DestroyerItself() { Destroy(gameObject()); }

void Destroyer::DestroyerItselfAfterFewSecond() { StartCoroutine(IEDestroyItselfAfterFewSecond()); }

void Destroyer::DestroyerItselfAfterFewSecond(float second) { StartCoroutine(IEDestroyItselfAfterFewSecond(second)); }

// Without an argument the wait is 0.3 seconds; the other overload's routine is passed back, not
// awaited.
Routine Destroyer::IEDestroyItselfAfterFewSecond() { return IEDestroyItselfAfterFewSecond(0.3f); }

Routine Destroyer::IEDestroyItselfAfterFewSecond(float second) {
  co_await Wait(second);
  Destroy(gameObject());
}

void Destroyer::Register(Registry& reg) {
  reg.component<Destroyer>("Destroyer")
      .op<&Destroyer::DestroyerItself>("DestroyerItself")
      .op<static_cast<void (Destroyer::*)()>(&Destroyer::DestroyerItselfAfterFewSecond)>("DestroyerItselfAfterFewSecond")
      .op<static_cast<void (Destroyer::*)(float)>(&Destroyer::DestroyerItselfAfterFewSecond)>(
          "DestroyerItselfAfterFewSecond");
}

}  // namespace tunas
