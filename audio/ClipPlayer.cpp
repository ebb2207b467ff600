/*
 * Plays its clip once, without looping, at its own object's position, from Start when playOnStart
 * is set or through the registered Play operation.
 */
#include "audio/ClipPlayer.h"

#include "audio/TempAudio.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void ClipPlayer::Start() {
  if (playOnStart) Play();
}

void ClipPlayer::Play() { TempAudio::Play(clip, transform().position(), false); }

void ClipPlayer::Register(Registry& reg) {
  reg.component<ClipPlayer>("ClipPlayer")
      .field<&ClipPlayer::clip>("clip")
      .field<&ClipPlayer::playOnStart>("playOnStart")
      .op<&ClipPlayer::Play>("Play");
}

}  // namespace tunas
