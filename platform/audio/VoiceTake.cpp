/*
 * Measures loudness and turns a raw mono recording into a trimmed, levelled voice. Finish measures
 * the take in short frames, sets a threshold from the quietest and loudest of them, cuts to the
 * stretch between the first and last frame that reach it, then applies gain, fades and silent
 * padding. It returns an empty vector when there is no input or no voice stands out for long
 * enough. Levels are in dB relative to an amplitude of 1.
 */
#include "platform/audio/VoiceTake.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tunas {
namespace {

constexpr float kFrameSeconds = 0.01f;
constexpr float kLeadSeconds = 0.06f, kTailSeconds = 0.12f;   // margin kept around the voice
constexpr float kFadeIn = 0.01f, kFadeOut = 0.02f;
constexpr float kPadBefore = 0.04f, kPadAfter = 0.08f;          // as the built-in voices are padded
constexpr float kShortestVoice = 0.08f;

float Db(double amplitude) {
  return amplitude > 0 ? static_cast<float>(20 * std::log10(amplitude)) : -std::numeric_limits<float>::infinity();
}
double Amplitude(float db) { return std::pow(10.0, db / 20.0); }

double Rms(const float* s, std::size_t n) {
  if (n == 0) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(n));
}

}  // namespace

// Even steps in dB between the floor and full scale: were the floor -60, a level of -30 dB would
// read 0.5.
float VoiceTake::Level(const float* samples, std::size_t count) {
  float db = Db(Rms(samples, count));
  return std::clamp((db - kMeterFloorDb) / -kMeterFloorDb, 0.f, 1.f);
}

float VoiceTake::RmsDb(const std::vector<float>& samples) { return Db(Rms(samples.data(), samples.size())); }

float VoiceTake::PeakDb(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return Db(peak);
}

std::vector<float> VoiceTake::Finish(const std::vector<float>& raw, int rate) {
  if (rate <= 0 || raw.empty()) return {};
  // Without its offset (a cheap microphone's), quiet reads as quiet.
  double mean = 0;
  for (float s : raw) mean += s;
  mean /= static_cast<double>(raw.size());

  // At least one sample, or the loop over the frames would not move on at rates under 100.
  const auto frame = std::max<std::size_t>(1, static_cast<std::size_t>(rate * kFrameSeconds));
  std::vector<float> centred(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) centred[i] = static_cast<float>(raw[i] - mean);
  std::vector<double> frames;
  for (std::size_t at = 0; at < centred.size(); at += frame)
    frames.push_back(Rms(&centred[at], std::min(frame, centred.size() - at)));

  // The room is the quietest tenth of the frames; the voice what stands well above it.
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  // With 200 frames this is the 21st quietest, so a few dead frames do not set the room's level.
  const double room = sorted[sorted.size() / 10];
  const double loudest = sorted.back();
  // The highest of three floors: 12 dB above the room, about 22 dB below the loudest frame, and
  // -60 dB. A room of 0.002 and a loudest frame of 0.2 give 0.008, 0.016 and 0.001, so 0.016
  // holds.
  const double threshold = std::max({room * 4, loudest * 0.08, Amplitude(-60)});
  // These limits are stricter than the threshold, so in a take that passes the loudest frame
  // reaches it and the trimming below stops at a real frame.
  if (loudest < std::max(room * 6, Amplitude(-55))) return {};
  std::size_t first = 0, last = frames.size();
  while (first < frames.size() && frames[first] < threshold) ++first;
  while (last > first && frames[last - 1] < threshold) --last;
  if (static_cast<float>((last - first) * frame) < kShortestVoice * rate) return {};

  const auto lead = static_cast<std::size_t>(kLeadSeconds * rate), tail = static_cast<std::size_t>(kTailSeconds * rate);
  // Compared before subtracting, as the unsigned difference would wrap when the voice begins
  // inside the margin.
  std::size_t from = first * frame > lead ? first * frame - lead : 0;
  std::size_t to = std::min(centred.size(), last * frame + tail);
  std::vector<float> voice(centred.begin() + static_cast<std::ptrdiff_t>(from), centred.begin() + static_cast<std::ptrdiff_t>(to));

  // The loudness is that of the voice itself, not of the margins around it.
  std::vector<float> spoken(centred.begin() + static_cast<std::ptrdiff_t>(first * frame),
                            centred.begin() + static_cast<std::ptrdiff_t>(std::min(centred.size(), last * frame)));
  // The smallest gain wins, so a quiet voice with one sharp peak stays below the target loudness.
  // The peak is taken with the margins, because they are amplified too.
  float gainDb = std::min({kTargetRmsDb - RmsDb(spoken), kPeakCeilingDb - PeakDb(voice), kMaxGainDb});
  const auto gain = static_cast<float>(Amplitude(gainDb));
  const auto fadeIn = static_cast<std::size_t>(kFadeIn * rate), fadeOut = static_cast<std::size_t>(kFadeOut * rate);
  for (std::size_t i = 0; i < voice.size(); ++i) {
    float g = gain;
    if (i < fadeIn) g *= static_cast<float>(i) / static_cast<float>(fadeIn);
    // Falls to exactly 0 at the last sample. A fade of 0 samples is never entered here or above,
    // so neither division meets a zero.
    if (voice.size() - i <= fadeOut) g *= static_cast<float>(voice.size() - 1 - i) / static_cast<float>(fadeOut);
    voice[i] *= g;
  }
  std::vector<float> out(static_cast<std::size_t>(kPadBefore * rate), 0.f);
  out.insert(out.end(), voice.begin(), voice.end());
  out.resize(out.size() + static_cast<std::size_t>(kPadAfter * rate), 0.f);
  return out;
}

}  // namespace tunas
