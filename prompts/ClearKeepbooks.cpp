#include "prompts/ClearKeepbooks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "prompts/ParentGate.h"

namespace tunas {

void ClearKeepbooks::ClearAll() {
  if (!parentGate) {
    Log::Error("ClearKeepbooks: no grown-up check, nothing deleted");
    return;
  }
  Ref<ClearKeepbooks> self(this);
  parentGate->Ask(
      [self] {
        if (self) self->Clear();
      },
      nullptr);
}

void ClearKeepbooks::Clear() {
  if (!parentGate || !parentGate->TakePass()) return;
  PreferenceStore::DeleteAll();
  PreferenceStore::Save();
  Log::Info("ClearKeepbooks: every stored preference deleted");
  if (panelCleared) panelCleared->SetActive(true);
}

void ClearKeepbooks::Register(Registry& reg) {
  reg.component<ClearKeepbooks>("ClearKeepbooks")
      .field<&ClearKeepbooks::parentGate>("parentGate")
      .field<&ClearKeepbooks::panelCleared>("panelCleared")
      .op<&ClearKeepbooks::ClearAll>("ClearAll");
}

}  // namespace tunas
