// Removes its own object, now or after a short wait (a pop-up's close button, a spent effect).
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class Destroyer : public Component {
 public:
  static void Register(Registry& reg);

  void DestroyerItself();
  void DestroyerItselfAfterFewSecond();
  void DestroyerItselfAfterFewSecond(float second);

 private:
  Routine IEDestroyItselfAfterFewSecond();
  Routine IEDestroyItselfAfterFewSecond(float second);
};

}  // namespace tunas
