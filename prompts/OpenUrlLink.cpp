/*
 * OpenURL stores the link, asks parentGate and leaves the outcome to two callbacks:
 * CorrectAnswerParentGate opens the stored link, WrongAnswerParentGate switches the panels. Both
 * are also registered as operations, so a scene can call them without an Ask.
 */
#include "prompts/OpenUrlLink.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/services/Links.h"
#include "prompts/ParentGate.h"

namespace tunas {

void OpenUrlLink::OpenURL(std::string url) {
  // Kept in the field because the callbacks carry just the component; a later call replaces it,
  // and the latest link is the one opened.
  urlLink = std::move(url);
  if (!parentGate) {
    Log::Error("OpenUrlLink: no grown-up check, link not opened");
    return;
  }
  Ref<OpenUrlLink> self(this);
  parentGate->Ask(
      [self] {
        if (self) self->CorrectAnswerParentGate();
      },
      [self] {
        if (self) self->WrongAnswerParentGate();
      });
}

void OpenUrlLink::CorrectAnswerParentGate() {
  // Hidden before the pass is tested, so the panel closes whether or not the link opens.
  if (panelParentGate) panelParentGate->SetActive(false);
  // Called straight from a scene binding with no pass to take, this logs and opens nothing.
  if (!parentGate || !parentGate->TakePass()) {
    Log::Info("OpenUrlLink: the grown-up check was not passed");
    return;
  }
  Links::Open(urlLink);
}

void OpenUrlLink::WrongAnswerParentGate() {
  // Each object is tested on its own, so a scene may leave some unset.
  if (panelParentGate) panelParentGate->SetActive(false);
  if (backdropParentGate) backdropParentGate->SetActive(true);
  if (panelParentGuardWrongAnswer) panelParentGuardWrongAnswer->SetActive(true);
}

void OpenUrlLink::Register(Registry& reg) {
  reg.component<OpenUrlLink>("OpenUrlLink")
      .field<&OpenUrlLink::panelParentGuardWrongAnswer>("panelParentGuardWrongAnswer")
      .field<&OpenUrlLink::panelParentGate>("panelParentGate")
      .field<&OpenUrlLink::backdropParentGate>("backdropParentGate")
      .field<&OpenUrlLink::urlLink>("urlLink")
      .field<&OpenUrlLink::parentGate>("parentGate")
      .op<&OpenUrlLink::OpenURL>("OpenURL")
      .op<&OpenUrlLink::CorrectAnswerParentGate>("CorrectAnswerParentGate")
      .op<&OpenUrlLink::WrongAnswerParentGate>("WrongAnswerParentGate");
}

}  // namespace tunas
