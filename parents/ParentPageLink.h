// A button to one of the grown-ups' own pages (the progress report, the family voices): the scene
// opens only after the grown-up check is passed, so a child tapping about never lands there. A
// wrong answer shows the check's own wrong-answer note.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class ParentGate;
class Registry;

class ParentPageLink : public Component {
 public:
  static void Register(Registry& reg);

  Ref<ParentGate> parentGate;  // without it nothing opens

  // Asks the check; its pass loads `scene`.
  void Open(std::string scene);
};

}  // namespace tunas
