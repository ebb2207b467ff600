// Wipes every stored preference (stars, skins, sound settings, counters, all of it) for a fresh start. It
// never acts on its own when its scene opens: a grown-up asks for it and passes the check first, since what
// it deletes cannot be brought back.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class ParentGate;
class Registry;

class ClearKeepbooks : public Component {
 public:
  static void Register(Registry& reg);

  Ref<ParentGate> parentGate;    // without it nothing is deleted
  Ref<GameObject> panelCleared;  // optional; shown once everything is gone

  void ClearAll();  // asks the check; its pass deletes everything

 private:
  void Clear();
};

}  // namespace tunas
