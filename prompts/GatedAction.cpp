/*
 * Ask puts the question to parentGate, and the gate's callback leads to Passed, which invokes
 * onPassed if the gate hands over its pass.
 */
#include "prompts/GatedAction.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "prompts/ParentGate.h"

namespace tunas {

void GatedAction::Ask() {
  if (!parentGate) {
    Log::Error("GatedAction: no grown-up check on " + gameObject()->name + "; nothing done");
    return;
  }
  Ref<GatedAction> self(this);
  parentGate->Ask(
      [self] {
        if (self) self->Passed();
      },
      nullptr);
}

void GatedAction::Passed() {
  // The callback alone does not run the bindings. The gate is tested again, as it may have gone
  // since the question was asked.
  if (!parentGate || !parentGate->TakePass()) return;
  onPassed.Invoke();
}

void GatedAction::Register(Registry& reg) {
  reg.component<GatedAction>("GatedAction")
      .field<&GatedAction::parentGate>("parentGate")
      .field<&GatedAction::onPassed>("onPassed")
      .op<&GatedAction::Ask>("Ask");
}

}  // namespace tunas
