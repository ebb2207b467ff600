/*
 * Puts the grown-up check between a button and a scene load: Open asks the gate, and the scene
 * loads from the gate's callback once a pass has been taken.
 */
#include "parents/ParentPageLink.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/Registry.h"
#include "prompts/ParentGate.h"

namespace tunas {

void ParentPageLink::Open(std::string scene) {
  if (!parentGate) {
    Log::Error("ParentPageLink: no grown-up check, '" + scene + "' not opened");
    return;
  }
  // The callback runs when the check is answered, by which time this component may be gone, so it
  // holds a reference it can test instead of a bare pointer.
  Ref<ParentPageLink> self(this);
  parentGate->Ask(
      [self, scene] {
        if (!self || !self->parentGate || !self->parentGate->TakePass()) return;
        Log::Info("ParentPageLink: opening " + scene);
        SceneManager::LoadScene(scene);
      },
      nullptr);
}

void ParentPageLink::Register(Registry& reg) {
  reg.component<ParentPageLink>("ParentPageLink")
      .field<&ParentPageLink::parentGate>("parentGate")
      .op<&ParentPageLink::Open>("Open");
}

}  // namespace tunas
