// The backend while the real one is still opening (the mixer opens after the first frame is
// shown): it keeps every call in order and hands them over once the real one is ready, so the
// music and voices a scene starts with are heard, a few frames late. A voice stopped before the
// hand-over is dropped, never started.
#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

namespace tunas {

class DeferredAudio final : public AudioBackend {
 public:
  void Play(Voice voice, const AudioClip& clip, float volume, bool loop, std::string_view source) override;
  void SetVolume(Voice voice, float volume) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void Stop(Voice voice) override;
  void Suspend(bool suspended) override;

  // Makes every kept call on `backend`, in order, and forgets them.
  void HandTo(AudioBackend& backend);
  std::size_t held() const { return calls_.size(); }

 private:
  enum class Kind { Play, SetVolume, Pause, Resume, Stop, Suspend };
  struct Call {
    Call(Kind k, Voice v, float vol = 0, bool f = false) : kind(k), voice(v), volume(vol), flag(f) {}
    Kind kind;
    Voice voice;
    float volume;
    bool flag;  // Play: looping; Suspend: suspended
    AudioClip clip;  // Play only
    std::string source;
  };
  std::vector<Call> calls_;
};

}  // namespace tunas
