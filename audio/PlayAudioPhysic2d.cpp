/*
 * Plays the component's clip once, at the object's position, when the mouse is pressed on it. The
 * sound goes through TempAudio at the stored effect volume.
 */
#include "audio/PlayAudioPhysic2d.h"

#include "audio/TempAudio.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void PlayAudioPhysic2d::OnMouseDown() {
  if (mouseType == MouseType::down) PlayAudioClip(clip);
}

AudioSource* PlayAudioPhysic2d::PlaySound(const std::shared_ptr<AudioClip>& sfx, Vector3 location, bool loop) {
  return TempAudio::Play(sfx, location, loop);
}

void PlayAudioPhysic2d::PlayAudioClip(const std::shared_ptr<AudioClip>& sfx) {
  // The position is taken at the press: the sound has an object of its own and does not follow
  // this one afterwards.
  if (sfx) PlaySound(sfx, transform().position(), false);
}

void PlayAudioPhysic2d::Register(Registry& reg) {
  reg.enumeration<MouseType>("PlayAudioPhysic2d.MouseType")
      .value("down", MouseType::down)
      .value("up", MouseType::up)
      .value("over", MouseType::over)
      .value("exit", MouseType::exit);
  reg.component<PlayAudioPhysic2d>("PlayAudioPhysic2d")
      .field<&PlayAudioPhysic2d::mouseType>("mouseType")
      .field<&PlayAudioPhysic2d::clip>("clip");
}

}  // namespace tunas
