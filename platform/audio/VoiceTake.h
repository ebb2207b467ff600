// What a raw take from the microphone becomes before anyone hears it: cut to the voice (the quiet
// before and after goes, with a little margin), its level brought to that of the game's built-in
// voices (-17 dB RMS, peaks kept under -1 dB), with short fades and pads at the ends as the built-in
// voices have, so that a family's voice sits beside them at the same loudness and does not click.
#pragma once
#include <cstddef>
#include <vector>

namespace tunas {

class VoiceTake {
 public:
  static constexpr float kTargetRmsDb = -17.f;
  static constexpr float kPeakCeilingDb = -1.f;
  static constexpr float kMaxGainDb = 40.f;  // beyond this a take is more room than voice
  static constexpr float kMeterFloorDb = -50.f;

  // The level meter's reading of a stretch of samples: 0 at -50 dB or below, 1 at full scale.
  static float Level(const float* samples, std::size_t count);
  // The finished take; empty when nothing clearly louder than the room was heard.
  static std::vector<float> Finish(const std::vector<float>& raw, int rate);
  // Decibels relative to full scale; -inf for silence.
  static float RmsDb(const std::vector<float>& samples);
  static float PeakDb(const std::vector<float>& samples);
};

}  // namespace tunas
