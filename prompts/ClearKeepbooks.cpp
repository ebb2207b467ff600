/*
 * Deletion runs in two stages: ClearAll asks the gate, whose pass arms confirming_ and opens the
 * panel, and Confirm then calls Clear only if the flag is still set and the panel still showing.
 * ClearAll, Confirm, Cancel and OnDisable each drop the flag, so one pass serves at most one
 * deletion.
 */
#include "prompts/ClearKeepbooks.h"

#include "platform/colouring/PageConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/AnswerLog.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "prompts/ParentGate.h"

namespace tunas {

void ClearKeepbooks::ClearAll() {
  confirming_ = false;
  if (!parentGate || !panelConfirm) {
    Log::Error("ClearKeepbooks: no grown-up check or no confirmation panel, nothing deleted");
    return;
  }
  // The answer may come after this component is gone, so the callback holds a Ref it can test, not
  // a bare this.
  Ref<ClearKeepbooks> self(this);
  parentGate->Ask(
      [self] {
        // Being called back is not enough: the gate must also hand over its pass before the
        // question is shown.
        if (!self || !self->parentGate || !self->parentGate->TakePass()) return;
        self->confirming_ = true;
        self->panelConfirm->SetActive(true);
      },
      nullptr);
}

void ClearKeepbooks::Confirm() {
  // Read before the next two lines, which drop the flag and hide the panel and so would make it
  // false.
  bool asked = confirming_ && panelConfirm && panelConfirm->activeInHierarchy();
  confirming_ = false;
  if (panelConfirm) panelConfirm->SetActive(false);
  if (!asked) {
    Log::Info("ClearKeepbooks: not confirmed after the grown-up check, nothing deleted");
    return;
  }
  Clear();
}

void ClearKeepbooks::Cancel() {
  confirming_ = false;
  if (panelConfirm) panelConfirm->SetActive(false);
}

// Leaving the page withdraws the question: coming back needs the check again.
void ClearKeepbooks::OnDisable() { Cancel(); }

void ClearKeepbooks::Clear() {
  PreferenceStore::DeleteAll();
  AnswerLog::Clear();  // the grown-ups' report starts afresh with the rest
  // Saved after the deletion, so that the emptied store is what gets written.
  PreferenceStore::Save();
  int paintings = PageConfig::EraseAllWork();
  Log::Info("ClearKeepbooks: every stored preference deleted, and " + std::to_string(paintings) +
            " painting files");
  if (panelCleared) panelCleared->SetActive(true);
}

void ClearKeepbooks::Register(Registry& reg) {
  reg.component<ClearKeepbooks>("ClearKeepbooks")
      .field<&ClearKeepbooks::parentGate>("parentGate")
      .field<&ClearKeepbooks::panelConfirm>("panelConfirm")
      .field<&ClearKeepbooks::panelCleared>("panelCleared")
      .op<&ClearKeepbooks::ClearAll>("ClearAll")
      .op<&ClearKeepbooks::Confirm>("Confirm")
      .op<&ClearKeepbooks::Cancel>("Cancel");
}

}  // namespace tunas
