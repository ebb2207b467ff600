/*
 * Keeps each source's place in its clip by the game clock and passes the audible side to the
 * installed backend. While a source plays, its position is the clock less startUs_. Playing()
 * lists the sources with a voice; AdvanceAll walks it, ends or wraps those past their length and
 * drops the stopped ones. The voice in a source's entry has to follow voice_, which Track sees to
 * in Play and Stop, and AdvanceAll itself during the walk.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/reflect/Registry.h"

namespace tunas {
namespace {
// Sources with a voice. The voice is kept beside the handle so that a source freed without its
// OnDestroy (a detached copy) still has its voice stopped.
struct Entry {
  Ref<AudioSource> source;
  AudioBackend::Voice voice;
};
std::vector<Entry>& Playing() {
  static std::vector<Entry> playing;
  return playing;
}
// Counts up from 1, which leaves 0 free to mean no voice.
AudioBackend::Voice NextVoice() {
  static AudioBackend::Voice next = 0;
  return ++next;
}
// NaN becomes 0: it equals nothing, not even itself, so SetVolume's test for an unchanged volume
// would never hold.
float Clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
}  // namespace

void AudioSource::SetVolume(float volume) {
  volume = Clamp01(volume);
  if (volume == volume_) return;
  volume_ = volume;
  if (voice_) AudioBackend::Get().SetVolume(voice_, volume_);
}

void AudioSource::StartVoice() {
  voice_ = NextVoice();
  voiceLoops_ = loop;
  AudioBackend::Get().Play(voice_, *clip, volume_, loop, name());
}

void AudioSource::Play() {
  if (isPaused()) {
    UnPause();
    return;
  }
  // A playing source starts over under a new voice; without a clip, Play does no more than stop.
  Stop();
  if (!clip) return;
  if (!isActiveAndEnabled() || !gameObject()->scene() || !gameObject()->scene()->isLive()) {
    Log::Error("AudioSource: cannot play " + clip->name + " on " + gameObject()->path() + ": the source is not active");
    return;
  }
  startUs_ = Time::timeUs();
  StartVoice();
  Track();
  listed_ = true;
}

void AudioSource::Pause() {
  if (!isPlaying()) return;
  // Read before paused_ is set, since from then on positionUs returns pausedAtUs_ itself.
  pausedAtUs_ = positionUs();
  paused_ = true;
  AudioBackend::Get().Pause(voice_);
}

void AudioSource::UnPause() {
  if (!isPaused()) return;
  // Moves the start so that the pause does not count: paused at 2 s and resumed when the clock
  // shows 10 s, the source now started at 8 s.
  startUs_ = Time::timeUs() - pausedAtUs_;
  paused_ = false;
  AudioBackend::Get().Resume(voice_);
}

void AudioSource::Stop() {
  if (!voice_) return;
  AudioBackend::Get().Stop(voice_);
  voice_ = 0;
  // The entry stays, with voice 0, until AdvanceAll drops it. A Play before then reuses it, and a
  // Stop made during the walk erases nothing under the loop.
  if (listed_) Track();
  paused_ = false;
}

std::int64_t AudioSource::positionUs() const {
  if (!voice_) return 0;
  return paused_ ? pausedAtUs_ : Time::timeUs() - startUs_;
}

float AudioSource::time() const {
  std::int64_t pos = positionUs();
  std::int64_t length = clip ? clip->lengthUs() : 0;
  // The clock can be past the end before Advance has dealt with it: 5 s into a 4 s clip reads as 1
  // s when looping, else as 4 s.
  if (length > 0) pos = loop ? pos % length : std::min(pos, length);
  return static_cast<float>(pos / 1e6);
}

bool AudioSource::Advance() {
  if (!voice_) return false;
  if (paused_) return true;
  std::int64_t length = clip ? clip->lengthUs() : 0;
  std::int64_t pos = Time::timeUs() - startUs_;
  if (pos < length) return true;
  if (!loop) {
    Stop();
    return false;
  }
  if (length <= 0) return true;  // an empty looping clip: silent, but playing
  // Skips whole rounds and keeps the remainder, so loops do not drift: at 9.5 s in a 4 s clip the
  // start moves on by 8 s and the position is 1.5 s.
  startUs_ += (pos / length) * length;
  if (!voiceLoops_) {  // loop was switched on while playing: the backend's voice has ended
    AudioBackend::Get().Stop(voice_);
    StartVoice();
  }
  return true;
}

void AudioSource::AdvanceAll() {
  auto& playing = Playing();
  size_t kept = 0;
  for (size_t i = 0; i < playing.size(); ++i) {
    Entry e = playing[i];
    AudioSource* s = e.source.get();
    if (!s) {
      if (e.voice) AudioBackend::Get().Stop(e.voice);
      continue;
    }
    s->listed_ = s->Advance();
    // Kept entries slide to the front; `kept` never passes `i`, so no entry is overwritten before
    // it is read. The voice is copied again because Advance may have started a new one.
    if (s->listed_) playing[kept++] = {e.source, s->voice_};
  }
  playing.resize(kept);
}

void AudioSource::Track() {
  for (auto& e : Playing())
    if (e.source == this) {
      e.voice = voice_;
      return;
    }
  Playing().push_back({this, voice_});
}

// volume_ is itself a registered field, so a value can reach it without SetVolume's clamp.
void AudioSource::Awake() { volume_ = Clamp01(volume_); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::InstallSystem(Engine& engine) {
  // The list and the silent record are static and outlive an engine, so a new one starts by
  // emptying both.
  Playing().clear();
  SilentAudio::Get().Clear();
  engine.SetSystem(FrameSystem::Audio, &AudioSource::AdvanceAll);
}

void AudioSource::Register(Registry& reg) {
  reg.component<AudioSource>("AudioSource")
      .field<&AudioSource::clip>("clip")
      .field<&AudioSource::volume_>("volume")
      .field<&AudioSource::loop>("loop")
      .field<&AudioSource::playOnAwake>("playOnAwake")
      .op<&AudioSource::Play>("Play")
      .op<&AudioSource::Pause>("Pause")
      .op<&AudioSource::UnPause>("UnPause")
      .op<&AudioSource::Stop>("Stop")
      .op<&AudioSource::SetVolume>("SetVolume");
}

}  // namespace tunas
