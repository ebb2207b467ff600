// Wipes all progress for a fresh start: every stored preference (stars, hats and items, chosen
// skins, high scores and names, sound settings, counters), the answers of the grown-ups' report and
// every painting of the colouring and writing books. It never acts on its own when its scene opens: a grown-up asks for it, passes the
// check, and then says yes once more on `panelConfirm`, since what it deletes cannot be brought back.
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
  Ref<GameObject> panelConfirm;  // "are you sure", shown after the check; without it nothing is deleted
  Ref<GameObject> panelCleared;  // optional; shown once everything is gone

  void ClearAll();  // asks the check; its pass shows panelConfirm
  void Confirm();   // panelConfirm's yes: deletes everything, only right after a pass
  void Cancel();    // panelConfirm's no

  void OnDisable() override;

 private:
  void Clear();

  bool confirming_ = false;
};

}  // namespace tunas
