// The backend that plays nothing and writes down what it was asked to play: each play with its
// clip, object, start time, volume and loop flag, the later volume changes, pauses and resumes,
// and when it stopped. Times are Time::time() of the frame. Tests read SilentAudio::Get().record().
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace tunas {

struct AudioPlay {
  struct VolumeChange {
    float time = 0;
    float volume = 0;
  };
  AudioBackend::Voice voice = 0;
  std::string clip;    // the clip's name
  std::string object;  // the source's object
  float start = 0;
  float volume = 0;    // at the start
  bool loop = false;
  std::vector<VolumeChange> volumeChanges;
  std::vector<float> pauses;
  std::vector<float> resumes;
  std::optional<float> stop;  // ended, stopped, disabled or destroyed
};

class SilentAudio final : public AudioBackend {
 public:
  static SilentAudio& Get();

  const std::vector<AudioPlay>& record() const { return record_; }
  // The plays of one clip, in order.
  std::vector<const AudioPlay*> PlaysOf(std::string_view clip) const;
  void Clear() { record_.clear(); }

  void Play(Voice voice, const AudioClip& clip, float volume, bool loop, std::string_view source) override;
  void SetVolume(Voice voice, float volume) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void Stop(Voice voice) override;
  void Suspend(bool suspended) override { suspended_ = suspended; }
  bool suspended() const { return suspended_; }

 private:
  AudioPlay* Find(Voice voice);
  std::vector<AudioPlay> record_;
  bool suspended_ = false;
};

}  // namespace tunas
