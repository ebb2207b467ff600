/*
 * Queues backend calls as Call records and replays them in HandTo. The other methods just append;
 * Stop first looks for the voice's Play and, if it is still queued, removes that voice's records
 * instead of adding one. Clips and source names are copied, so the replay does not need the
 * caller's objects to be alive still.
 */
#include "platform/audio/DeferredAudio.h"

#include <algorithm>

namespace tunas {

void DeferredAudio::Play(Voice voice, const AudioClip& clip, float volume, bool loop, std::string_view source) {
  Call& call = calls_.emplace_back(Kind::Play, voice, volume, loop);
  call.clip = clip;
  call.source = source;
}

void DeferredAudio::SetVolume(Voice voice, float volume) { calls_.emplace_back(Kind::SetVolume, voice, volume); }

void DeferredAudio::Pause(Voice voice) { calls_.emplace_back(Kind::Pause, voice); }

void DeferredAudio::Resume(Voice voice) { calls_.emplace_back(Kind::Resume, voice); }

void DeferredAudio::Stop(Voice voice) {
  auto played = std::find_if(calls_.begin(), calls_.end(),
                             [voice](const Call& c) { return c.kind == Kind::Play && c.voice == voice; });
  if (played == calls_.end()) {
    // No Play is queued for this voice, so the Stop is kept for the backend that may be sounding
    // it.
    calls_.emplace_back(Kind::Stop, voice);
    return;
  }
  // Suspend concerns all voices at once, so it stays whichever voice is stopped.
  std::erase_if(calls_, [voice](const Call& c) { return c.kind != Kind::Suspend && c.voice == voice; });
}

void DeferredAudio::Suspend(bool suspended) { calls_.emplace_back(Kind::Suspend, 0, 0, suspended); }

void DeferredAudio::HandTo(AudioBackend& backend) {
  for (const Call& c : calls_) {
    switch (c.kind) {
      case Kind::Play: backend.Play(c.voice, c.clip, c.volume, c.flag, c.source); break;
      case Kind::SetVolume: backend.SetVolume(c.voice, c.volume); break;
      case Kind::Pause: backend.Pause(c.voice); break;
      case Kind::Resume: backend.Resume(c.voice); break;
      case Kind::Stop: backend.Stop(c.voice); break;
      case Kind::Suspend: backend.Suspend(c.flag); break;
    }
  }
  calls_.clear();
}

}  // namespace tunas
