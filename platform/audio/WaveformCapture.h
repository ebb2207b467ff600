// A microphone of the engine's own for tests and automation scripts: it "hears" a known waveform
// at the pace of the game clock, so a headless run with its fixed step records exactly the same
// take every time. It can also stand for the ways a real microphone fails.
//
// The waveform: 0.5 s of a quiet room (noise at -54 dB), 1.2 s of a voice-like tone (220 Hz with
// its octave, rising and falling over 60 ms at its ends, peaks near 0.25), then the quiet room
// again, for as long as the recording lasts.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/AudioCapture.h"

namespace tunas {

class WaveformCapture final : public AudioCapture {
 public:
  enum class Mode {
    Speak,    // the waveform above
    Quiet,    // the quiet room alone: nobody spoke
    Silent,   // nothing at all comes (a browser gives this when its permission was refused)
    NoDevice, // no microphone
    Refused,  // the permission to listen was refused
    Broken,   // listening breaks off after one second
  };
  static constexpr float kQuietSeconds = 0.5f;
  static constexpr float kVoiceSeconds = 1.2f;

  explicit WaveformCapture(Mode mode = Mode::Speak) : mode_(mode) {}
  // "speak", "quiet", "silent", "none", "refused", "broken".
  static std::optional<Mode> ModeNamed(std::string_view name);
  static const char* ModeNames();

  // The waveform's sample at `index` (from the start of listening) at `rate` samples a second.
  static float Sample(std::int64_t index, int rate);

  bool Start(int rate, Error& error) override;
  bool Take(std::vector<float>& out, Error& error) override;
  void Stop() override { listening_ = false; }
  bool listening() const { return listening_; }

 private:
  Mode mode_;
  bool listening_ = false;
  int rate_ = 0;
  std::int64_t startUs_ = 0;
  std::int64_t given_ = 0;  // samples handed over so far
};

}  // namespace tunas
