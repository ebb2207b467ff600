/*
 * Stands in for a microphone by computing each sample from its index. Start notes the clock and
 * sets the count of samples given to zero; each Take works out how many are due by now and appends
 * the ones still owed, so the total follows the clock whatever the rhythm of the calls. The mode
 * picks the sound or the failure: two modes fail in Start, one in Take.
 */
#include "platform/audio/WaveformCapture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Time.h"

namespace tunas {
namespace {

struct Named {
  const char* name;
  WaveformCapture::Mode mode;
};
constexpr Named kModes[] = {
    {"speak", WaveformCapture::Mode::Speak},       {"quiet", WaveformCapture::Mode::Quiet},
    {"silent", WaveformCapture::Mode::Silent},
    {"none", WaveformCapture::Mode::NoDevice},     {"refused", WaveformCapture::Mode::Refused},
    {"broken", WaveformCapture::Mode::Broken},
};

// The same noise for the same index, whatever was asked before.
float Noise(std::int64_t index) {
  // Unsigned arithmetic wraps by definition, so the hash is the same everywhere. Its low 16 bits
  // map to -1 up to just under 1.
  auto x = static_cast<std::uint32_t>(index) * 2654435761u;
  x ^= x >> 15;
  x *= 2246822519u;
  x ^= x >> 13;
  return static_cast<float>(x & 0xFFFF) / 32768.f - 1.f;
}

}  // namespace

std::optional<WaveformCapture::Mode> WaveformCapture::ModeNamed(std::string_view name) {
  for (const Named& m : kModes)
    if (name == m.name) return m.mode;
  return std::nullopt;
}

const char* WaveformCapture::ModeNames() { return "speak, quiet, silent, none, refused, broken"; }

float WaveformCapture::Sample(std::int64_t index, int rate) {
  const double t = static_cast<double>(index) / rate;
  const float room = 0.002f * Noise(index);
  const double from = kQuietSeconds, to = kQuietSeconds + kVoiceSeconds, ramp = 0.06;
  if (t < from || t >= to) return room;
  // The smallest of the three wins: 0.03 s into the tone the level is half, and from 0.06 s it is
  // full until the fall at the end.
  const double envelope = std::min({1.0, (t - from) / ramp, (to - t) / ramp});
  const double w = 2 * std::numbers::pi * 220 * t;
  return room + static_cast<float>(envelope * (0.18 * std::sin(w) + 0.07 * std::sin(2 * w)));
}

bool WaveformCapture::Start(int rate, Error& error) {
  if (mode_ == Mode::NoDevice) {
    error = {Problem::NoDevice, "the test microphone is switched off"};
    return false;
  }
  if (mode_ == Mode::Refused) {
    error = {Problem::Refused, "the test microphone's permission was refused"};
    return false;
  }
  listening_ = true;
  rate_ = std::max(rate, 1);
  startUs_ = Time::timeUs();
  given_ = 0;
  return true;
}

bool WaveformCapture::Take(std::vector<float>& out, Error& error) {
  if (!listening_) {
    error = {Problem::Failed, "the test microphone is not listening"};
    return false;
  }
  std::int64_t heardUs = Time::timeUs() - startUs_;
  if (mode_ == Mode::Broken && heardUs >= 1'000'000) {
    listening_ = false;
    error = {Problem::Failed, "the test microphone broke off"};
    return false;
  }
  if (mode_ == Mode::Silent) return true;
  // Counted from the start and not from the last call, so rounding does not add up: 16,000 us at
  // 48000 Hz makes 768 samples due.
  const std::int64_t due = heardUs * rate_ / 1'000'000;
  const auto quietUntil = static_cast<std::int64_t>(kQuietSeconds * static_cast<float>(rate_));
  // The quiet room wraps before the tone begins: at 16000 Hz index 8000 is asked for as 0 again.
  for (; given_ < due; ++given_)
    out.push_back(mode_ == Mode::Quiet ? Sample(given_ % quietUntil, rate_) : Sample(given_, rate_));
  return true;
}

}  // namespace tunas
