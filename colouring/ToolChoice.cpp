/*
 * Tool buttons with the same group value act as a radio set. Show keeps the chosen flag, the scale
 * and the mark in step, and Start uses it to apply the initial choice without a sound.
 */
#include "colouring/ToolChoice.h"

#include "audio/PlayAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void ToolChoice::Start() { Show(chosen); }

void ToolChoice::OnPointerClick(PointerEventData&) { Choose(); }

void ToolChoice::Choose() {
  // The search reaches beyond this group, so the group is compared before another button is
  // lowered.
  for (ToolChoice* other : FindObjectsOfType<ToolChoice>(true))
    if (other != this && other->group == group && other->chosen) other->Show(false);
  // Runs even if this tool was already chosen, so clicking it again repeats its clip.
  Show(true);
  if (PlayAudio* voice = PlayAudio::Instance()) voice->PlayAudioClip(clip);
}

void ToolChoice::Show(bool on) {
  chosen = on;
  float s = on ? raisedScale : 1.f;
  transform().localScale = Vector3{s, s, 1};
  if (GameObject* ring = mark.get()) ring->SetActive(on);
}

void ToolChoice::Register(Registry& reg) {
  reg.component<ToolChoice>("ToolChoice")
      .field<&ToolChoice::group>("group")
      .field<&ToolChoice::chosen>("chosen")
      .field<&ToolChoice::mark>("mark")
      .field<&ToolChoice::clip>("clip")
      .field<&ToolChoice::raisedScale>("raisedScale")
      .op<&ToolChoice::Choose>("Choose");
}

}  // namespace tunas
