/*
 * Checks each frame for a left press with the bucket chosen and plays the first clip through the
 * PlayAudio on the same object. The pointer tests come first: any touch, or a mouse over some
 * other control, ends the frame's check before the press is looked at.
 */
#include "colouring/MewarnaMenulisAudio.h"

#include "audio/PlayAudio.h"
#include "platform/colouring/CanvasController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace tunas {
namespace {
// Over an interface element other than the canvas itself (the canvas is drawn as one).
bool OverControl(Vector2 at) {
  Graphic* hit = EventSystem::Raycast(at);
  if (!hit) return false;
  // The canvas may be an ancestor of what was hit, so the whole parent chain is searched before
  // the hit counts as a control.
  for (GameObject* go = hit->gameObject(); go; go = go->parent())
    if (go->GetComponent<CanvasController>()) return false;
  return true;
}
}  // namespace

void MewarnaMenulisAudio::Update() {
  if (!EventSystem::current()) return;
  for (int i = 0; i < Input::touchCount(); ++i)
    if (OverControl(Input::GetTouch(i).position)) return;
  // While a finger is down the mouse is not consulted at all.
  if (Input::touchCount() > 0) return;
  if (OverControl(Input::mousePosition())) return;
  if (!Input::GetMouseButtonDown(0) || !LineConfig || !LineConfig->brush.isBucket() || !flagPlayAudio) return;
  Log::Info("brush is click");
  auto* player = GetComponent<PlayAudio>();
  if (player && !clip.empty()) player->PlayAudioClip(clip[0]);
}

void MewarnaMenulisAudio::Register(Registry& reg) {
  reg.component<MewarnaMenulisAudio>("MewarnaMenulisAudio")
      .field<&MewarnaMenulisAudio::LineConfig>("LineConfig")
      .field<&MewarnaMenulisAudio::flagPlayAudio>("flagPlayAudio")
      .field<&MewarnaMenulisAudio::clip>("clip");
}

}  // namespace tunas
