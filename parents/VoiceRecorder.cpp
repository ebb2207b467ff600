/*
 * Takes one voice through the phases Counting, Listening and Reviewing, with Problem as the stop
 * for whatever goes wrong. Record starts the count, Update drives the count and the listening by
 * time, and Finish turns the raw samples into a take, writes it as a trial and plays it. From
 * Reviewing, Keep stores the take and Again starts over. Enter sets the phase together with its
 * texts and buttons, while Cancel goes back to Idle and clears the samples, the take and the
 * trial. The microphone is shared through AudioCapture::Get(), and capturing_ remembers whether
 * this recorder started it.
 */
#include "parents/VoiceRecorder.h"

#include <algorithm>

#include "audio/FamilyVoices.h"
#include "audio/TempAudio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/VoiceTake.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tunas {
namespace {

// An unset reference is skipped, so a panel may leave out parts such as the meter or a button.
void SetActive(const Ref<GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

const char* MessageFor(AudioCapture::Problem problem) {
  switch (problem) {
    case AudioCapture::Problem::NoDevice: return VoiceRecorder::kNoMicrophone;
    case AudioCapture::Problem::Refused: return VoiceRecorder::kRefused;
    default: return VoiceRecorder::kFailed;
  }
}

}  // namespace

void VoiceRecorder::Record(const std::string& name, const std::string& label) {
  // Ends whatever ran before and hides the panel, so it has to come before the panel is shown.
  // Again passes name_ and label_ themselves as the arguments, which works because Cancel leaves
  // those two alone.
  Cancel();
  name_ = name;
  label_ = label;
  if (textTitle) textTitle->text = "Rakam: " + label;
  SetActive(panel, true);
  counted_ = 0;
  Enter(Phase::Counting, "Sedia... Mula bercakap selepas kiraan.");
}

// Restarts the phase's clock and empties the count. The panel itself is not touched: Record shows
// it and Cancel hides it.
void VoiceRecorder::Enter(Phase phase, const std::string& status) {
  phase_ = phase;
  phaseTime_ = 0;
  if (textStatus) textStatus->text = status;
  if (textCount) textCount->text = "";
  SetActive(meter, phase == Phase::Listening);
  SetActive(buttonStop, phase == Phase::Listening);
  SetActive(buttonKeep, phase == Phase::Reviewing);
  SetActive(buttonAgain, phase == Phase::Reviewing || phase == Phase::Problem);
}

void VoiceRecorder::Update() {
  if (phase_ == Phase::Idle || phase_ == Phase::Problem) return;
  phaseTime_ += Time::deltaTime();
  if (phase_ == Phase::Counting) {
    // 3 at once, 2 after a second, 1 after two; listening starts after three.
    int due = std::min(3, static_cast<int>(phaseTime_ / kCountSeconds) + 1);
    // A loop, not a single step, so a slow frame catches up: if the first one lasts 2.5 s, due is
    // 3 and all three counts are gone through, each clip cutting off the one before.
    for (; counted_ < due; ++counted_) {
      if (textCount) textCount->text = std::to_string(3 - counted_);
      if (counted_ < static_cast<int>(clipsCount.size())) Say(clipsCount[static_cast<size_t>(counted_)]);
    }
    if (phaseTime_ >= 3 * kCountSeconds) Listen();
    return;
  }
  if (phase_ == Phase::Listening) {
    AudioCapture::Error error;
    if (!AudioCapture::Get().Take(raw_, error)) return Fail(error);
    const auto window = static_cast<size_t>(kMeterSeconds * kRate);
    // The newest 0.05 * 22050 = 1102 samples, or fewer while less has arrived.
    const size_t n = std::min(window, raw_.size());
    level_ = VoiceTake::Level(raw_.data() + raw_.size() - n, n);
    SetFill(meterFill.get(), level_);
    SetFill(timeFill.get(), phaseTime_ / kMaxSeconds);
    // Either limit ends it: four seconds on the clock, which also covers a microphone that sends
    // nothing, or 4 * 22050 = 88200 samples.
    if (phaseTime_ >= kMaxSeconds || raw_.size() >= static_cast<size_t>(kMaxSeconds * kRate)) Finish();
  }
}

void VoiceRecorder::Listen() {
  StopPlayback();  // the count's voice is not recorded
  raw_.clear();
  level_ = 0;
  SetFill(meterFill.get(), 0);
  SetFill(timeFill.get(), 0);
  AudioCapture::Error error;
  if (!AudioCapture::Get().Start(kRate, error)) return Fail(error);
  // Set only once the start has succeeded, so after a refused start StopCapture does not stop a
  // capture this recorder never began.
  capturing_ = true;
  Enter(Phase::Listening, "Cakap sekarang!");
}

// Ignored outside Listening, so a late tap cannot finish the same recording twice.
void VoiceRecorder::StopListening() {
  if (phase_ == Phase::Listening) Finish();
}

void VoiceRecorder::Finish() {
  AudioCapture::Error error;
  // Fetches what came in since the last frame, before the capture is stopped. An error here is
  // only logged, because the samples already in raw_ may still make a good take.
  if (!AudioCapture::Get().Take(raw_, error)) Log::Info("VoiceRecorder: " + error.detail);
  StopCapture();
  raw_.resize(std::min(raw_.size(), static_cast<size_t>(kMaxSeconds * kRate)));
  if (raw_.empty()) {
    // A stream that never started: a browser whose permission was refused gives no error, only this.
    Log::Info("VoiceRecorder: the microphone gave no sound at all for " + name_);
    Enter(Phase::Problem, kNoSound);
    return;
  }
  take_ = VoiceTake::Finish(raw_, kRate);
  if (take_.empty()) {
    Log::Info("VoiceRecorder: nothing louder than the room in " + std::to_string(raw_.size()) + " samples for " + name_);
    Enter(Phase::Problem, kNothingHeard);
    return;
  }
  std::string why;
  trial_ = FamilyVoices::WriteTrial(name_, take_, kRate, why);
  // The trial is loaded back from where it was written, so the grown-up hears the stored sound and
  // a failed write shows up before Keep is offered.
  std::shared_ptr<AudioClip> clip = trial_.empty() ? nullptr : AudioClip::Load(trial_);
  if (!clip) {
    Log::Error("VoiceRecorder: cannot play the take of " + name_ + " back: " + why);
    Enter(Phase::Problem, kNotSaved);
    return;
  }
  Enter(Phase::Reviewing, "Dengar rakaman anda. Tekan Simpan jika sudah baik.");
  if (AudioSource* s = TempAudio::Play(clip, transform().position(), false, 1.f)) playback_ = s;
}

// The panel gets a message chosen by the kind of problem; the technical detail goes to the log
// alone.
void VoiceRecorder::Fail(const AudioCapture::Error& error) {
  StopCapture();
  // No microphone, or none allowed, is how the device is, not a fault of the game.
  const std::string line = "VoiceRecorder: cannot record " + name_ + ": " + error.detail;
  if (error.problem == AudioCapture::Problem::Failed) Log::Error(line);
  else Log::Info(line);
  Enter(Phase::Problem, MessageFor(error.problem));
}

void VoiceRecorder::Keep() {
  if (phase_ != Phase::Reviewing) return;
  std::string error;
  if (!FamilyVoices::Keep(name_, take_, kRate, error)) {
    Log::Error("VoiceRecorder: cannot keep the take of " + name_ + ": " + error);
    Enter(Phase::Problem, kNotSaved);
    return;
  }
  // Cancel comes before the event, so listeners find the recorder idle. The other way round, a
  // recording started by a listener would be cancelled at once.
  Cancel();
  onKept.Invoke();
}

void VoiceRecorder::Again() {
  if (phase_ == Phase::Reviewing || phase_ == Phase::Problem) Record(name_, label_);
}

void VoiceRecorder::Cancel() {
  StopCapture();
  StopPlayback();
  FamilyVoices::DropTrial(trial_);
  trial_.clear();
  take_.clear();
  raw_.clear();
  phase_ = Phase::Idle;
  SetActive(panel, false);
}

// Lets go of the microphone and the trial, which would otherwise outlast the recorder's time on
// screen.
void VoiceRecorder::OnDisable() {
  StopCapture();
  FamilyVoices::DropTrial(trial_);
  trial_.clear();
}

void VoiceRecorder::StopCapture() {
  if (capturing_) AudioCapture::Get().Stop();
  capturing_ = false;
}

void VoiceRecorder::StopPlayback() {
  if (playback_) playback_->Stop();
  playback_ = nullptr;
}

void VoiceRecorder::Say(const std::shared_ptr<AudioClip>& clip) {
  // The previous count is cut off first, so two numbers are not heard together.
  StopPlayback();
  if (AudioSource* s = TempAudio::Play(clip, transform().position(), false, 1.f)) playback_ = s;
}

// Stretches the bar by its anchors: with no size or offset of its own it covers exactly that share
// of its parent. One second of four gives 0.25, the left quarter.
void VoiceRecorder::SetFill(RectTransform* fill, float amount) {
  if (!fill) return;
  fill->SetAnchorMin({0, 0});
  fill->SetAnchorMax({std::clamp(amount, 0.f, 1.f), 1});
  fill->SetSizeDelta({0, 0});
  fill->SetAnchoredPosition({0, 0});
}

void VoiceRecorder::Register(Registry& reg) {
  using V = VoiceRecorder;
  reg.enumeration<Phase>("VoiceRecorder.Phase")
      .value("Idle", Phase::Idle)
      .value("Counting", Phase::Counting)
      .value("Listening", Phase::Listening)
      .value("Reviewing", Phase::Reviewing)
      .value("Problem", Phase::Problem);
  // Record is not among the ops, as it needs a name and a label; SuaraKeluargaPage calls it
  // directly.
  reg.component<V>("VoiceRecorder")
      .field<&V::panel>("panel")
      .field<&V::textTitle>("textTitle")
      .field<&V::textCount>("textCount")
      .field<&V::textStatus>("textStatus")
      .field<&V::meter>("meter")
      .field<&V::meterFill>("meterFill")
      .field<&V::timeFill>("timeFill")
      .field<&V::buttonStop>("buttonStop")
      .field<&V::buttonKeep>("buttonKeep")
      .field<&V::buttonAgain>("buttonAgain")
      .field<&V::clipsCount>("clipsCount")
      .field<&V::onKept>("onKept")
      .field<&V::phase_>("phase")
      .field<&V::level_>("level")
      .op<&V::StopListening>("StopListening")
      .op<&V::Keep>("Keep")
      .op<&V::Again>("Again")
      .op<&V::Cancel>("Cancel");
}

}  // namespace tunas
