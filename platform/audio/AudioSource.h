// Plays one clip at a time on its object. The timing is kept here, in game time, whatever the
// backend: a source that does not loop stops playing once its clip's length has passed; a paused
// source keeps its position; Play on a paused source resumes it, on a playing one starts again.
// Deactivating or destroying the source stops it. Volume is clamped to 0..1.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace tunas {

class AudioClip;
class Engine;
class Registry;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  // Off by default: the game starts its sources from code, after applying its volume settings.
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void SetVolume(float volume);

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const { return voice_ != 0 && !paused_; }
  bool isPaused() const { return voice_ != 0 && paused_; }
  float time() const;  // position in the clip, seconds

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Register(Registry& reg);
  // Advances every playing source in the Simulate phase of `engine`.
  static void InstallSystem(Engine& engine);

 private:
  static void AdvanceAll();
  // False once the source has stopped.
  bool Advance();
  std::int64_t positionUs() const;
  void StartVoice();
  void Track();  // keeps this source's voice in the list the frame advances

  float volume_ = 1;
  AudioBackend::Voice voice_ = 0;  // 0: stopped
  bool paused_ = false;
  bool listed_ = false;            // in the list of sources the frame advances
  bool voiceLoops_ = false;        // the loop flag the backend's voice was started with
  std::int64_t startUs_ = 0;       // the game time at which the clip's position was 0
  std::int64_t pausedAtUs_ = 0;    // the position while paused
};

}  // namespace tunas
