// Records one voice for the family: a 3-2-1 count (said aloud), then up to four seconds of
// listening with a level meter and a time bar, then the take cut to the voice and brought to the
// loudness of the built-in voices is played back once; it is kept only when the grown-up taps
// keep. No microphone, a refused permission, a microphone that breaks off or hears nothing: a
// clear message on the panel, and the built-in voice stays.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioCapture.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/reflect/Event.h"

namespace tunas {

class AudioClip;
class AudioSource;
class RectTransform;
class Registry;
class Text;

class VoiceRecorder : public Component {
 public:
  static void Register(Registry& reg);
  static constexpr int kRate = 22050;
  static constexpr float kCountSeconds = 1.f;  // for each of 3, 2, 1
  static constexpr float kMaxSeconds = 4.f;
  static constexpr float kMeterSeconds = 0.05f;  // the meter shows the loudness of the last 50 ms

  enum class Phase { Idle, Counting, Listening, Reviewing, Problem };

  static constexpr const char* kNoMicrophone =
      "Tiada mikrofon ditemui pada peranti atau pelayar ini. Sambungkan mikrofon, kemudian cuba lagi.";
  static constexpr const char* kRefused =
      "Tunas tidak dibenarkan menggunakan mikrofon. Benarkan mikrofon dalam tetapan peranti atau pelayar, kemudian cuba lagi.";
  static constexpr const char* kFailed = "Mikrofon tidak dapat digunakan sekarang. Cuba lagi sebentar lagi.";
  static constexpr const char* kNoSound =
      "Mikrofon tidak menghantar sebarang bunyi. Benarkan mikrofon untuk Tunas dalam tetapan peranti atau pelayar, kemudian cuba lagi.";
  static constexpr const char* kNothingHeard =
      "Tiada suara kedengaran. Dekatkan mikrofon dan cakap dengan jelas selepas kiraan 3, 2, 1.";
  static constexpr const char* kNotSaved = "Rakaman tidak dapat disimpan di peranti ini. Suara asal terus digunakan.";

  Ref<GameObject> panel;  // shown while recording
  Ref<Text> textTitle;
  Ref<Text> textCount;   // 3, 2, 1
  Ref<Text> textStatus;
  Ref<GameObject> meter;  // the level meter and the time bar, shown while listening
  Ref<RectTransform> meterFill;  // stretched from the left by the level
  Ref<RectTransform> timeFill;   // stretched from the left by the time heard
  Ref<GameObject> buttonStop;
  Ref<GameObject> buttonKeep;
  Ref<GameObject> buttonAgain;
  std::vector<std::shared_ptr<AudioClip>> clipsCount;  // said at 3, 2, 1
  Event onKept;  // after a take was kept

  // Starts recording the voice `name` shown as `label`.
  void Record(const std::string& name, const std::string& label);
  void StopListening();  // listening ends now, as at four seconds
  void Keep();
  void Again();
  void Cancel();

  Phase phase() const { return phase_; }
  const std::vector<float>& take() const { return take_; }
  float level() const { return level_; }

  void Update() override;
  void OnDisable() override;

 private:
  void Enter(Phase phase, const std::string& status);
  void Listen();
  void Finish();
  void Fail(const AudioCapture::Error& error);
  void StopCapture();
  void StopPlayback();
  void Say(const std::shared_ptr<AudioClip>& clip);
  void SetFill(RectTransform* fill, float amount);

  Phase phase_ = Phase::Idle;
  std::string name_, label_;
  float phaseTime_ = 0;
  int counted_ = 0;
  bool capturing_ = false;
  float level_ = 0;
  std::vector<float> raw_, take_;
  std::string trial_;
  Ref<AudioSource> playback_;
};

}  // namespace tunas
