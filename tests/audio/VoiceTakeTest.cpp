/*
 * Checks the path of a recorded voice from microphone to WAV bytes, using a computed waveform
 * instead of real sound. The waveform depends on the sample index and rate alone, so Heard can
 * rebuild what a WaveformCapture delivers and the two can be compared exactly. VoiceTake::Finish
 * trims and levels that signal, and WavCodec must then encode and decode the result without losing
 * it. The codec cases also feed in damaged files and match the refusal messages. The capture cases
 * need the engine fixture, because the microphone advances with the game clock.
 */
#include "platform/audio/VoiceTake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "platform/audio/WavCodec.h"
#include "platform/audio/WaveformCapture.h"
#include "platform/core/Time.h"
#include "tests/support/EngineTest.h"
#include "tests/audio/WavFile.h"
#include "tests/services/TempFolder.h"

namespace tunas {
namespace {

constexpr int kRate = 22050;

// `seconds` of the test microphone's waveform, scaled by `gain`.
std::vector<float> Heard(float seconds, float gain = 1.f) {
  std::vector<float> out;
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(seconds * kRate); ++i)
    out.push_back(gain * WaveformCapture::Sample(i, kRate));
  return out;
}

// Copies the half-open range [from, to) in seconds. Nothing is clamped, so `to * kRate` must not
// pass the end of `s`: 1.3 s needs at least 28665 samples.
std::vector<float> Middle(const std::vector<float>& s, float from, float to) {
  return {s.begin() + static_cast<long>(from * kRate), s.begin() + static_cast<long>(to * kRate)};
}

TEST(VoiceTakeTest, TheTakeIsCutToTheVoiceAndBroughtToTheBuiltInLoudness) {
  // A quiet speaker, a normal one, a loud one.
  for (float gain : {0.05f, 1.f, 3.5f}) {
    SCOPED_TRACE(gain);
    std::vector<float> take = VoiceTake::Finish(Heard(4.f, gain), kRate);
    // Must stop here on an empty take, since front(), back() and Middle below would read outside
    // the vector.
    ASSERT_FALSE(take.empty());
    // 1.2 s of voice, 0.06 s kept before and 0.12 s after it, 0.04 s and 0.08 s of padding.
    EXPECT_NEAR(static_cast<float>(take.size()) / kRate, 1.2f + 0.18f + 0.12f, 0.03f);
    // Exactly zero, because the padding lies outside the kept sound at both ends.
    EXPECT_EQ(take.front(), 0.f);
    EXPECT_EQ(take.back(), 0.f);
    // The voice starts about 0.04 + 0.06 = 0.1 s into the take and lasts 1.2 s, so 0.2 to 1.3 s
    // measures voice without the silent padding that would lower the RMS.
    EXPECT_NEAR(VoiceTake::RmsDb(Middle(take, 0.2f, 1.3f)), VoiceTake::kTargetRmsDb, 0.3f);
    EXPECT_LE(VoiceTake::PeakDb(take), VoiceTake::kPeakCeilingDb + 0.01f);
  }
  // A sharp peak (a plosive close to the microphone) sets the gain, so that nothing clips.
  std::vector<float> raw = Heard(4.f);
  raw[static_cast<size_t>(kRate)] = 0.98f;
  std::vector<float> take = VoiceTake::Finish(raw, kRate);
  EXPECT_NEAR(VoiceTake::PeakDb(take), VoiceTake::kPeakCeilingDb, 0.05f);
  // The margin equals the tolerance used for the levelled takes above, so a take that reached the
  // target loudness cannot pass here.
  EXPECT_LT(VoiceTake::RmsDb(Middle(take, 0.2f, 1.3f)), VoiceTake::kTargetRmsDb - 0.3f);
}

TEST(VoiceTakeTest, NothingAboveTheRoomGivesNoTake) {
  std::vector<float> room = Middle(Heard(4.f), 0.f, 0.5f);  // the waveform's quiet start
  EXPECT_TRUE(VoiceTake::Finish(room, kRate).empty());
  EXPECT_TRUE(VoiceTake::Finish(std::vector<float>(kRate * 4, 0.f), kRate).empty());
  EXPECT_TRUE(VoiceTake::Finish({}, kRate).empty());
  // A click is not a voice.
  std::vector<float> click(kRate * 2, 0.f);
  // One loud sample in two seconds: a high peak alone must not count as voice.
  click[kRate] = 0.9f;
  EXPECT_TRUE(VoiceTake::Finish(click, kRate).empty());
  // A microphone's offset alone is not a voice either.
  EXPECT_TRUE(VoiceTake::Finish(std::vector<float>(kRate * 2, 0.3f), kRate).empty());
}

TEST(VoiceTakeTest, TheMeterReadsFiftyDecibelsUpToFullScale) {
  std::vector<float> sine;
  // A tenth of a second holds 44 whole cycles of 440 Hz, so the RMS is that of a full sine: 3.01
  // dB below its peak.
  for (int i = 0; i < kRate / 10; ++i) sine.push_back(std::sin(2 * std::numbers::pi_v<float> * 440 * i / kRate));
  // The level is 1 + dB / 50, so -3.01 dB reads about 0.94 and, after the scaling below, -23.01 dB
  // reads about 0.54.
  EXPECT_NEAR(VoiceTake::Level(sine.data(), sine.size()), 1 - 3.01f / 50, 0.01f);
  for (float& s : sine) s *= 0.1f;  // 20 dB down
  EXPECT_NEAR(VoiceTake::Level(sine.data(), sine.size()), 1 - 23.01f / 50, 0.01f);
  std::vector<float> quiet(100, 0.f);
  // Silence has no finite decibel value, so the meter has to stop at 0.
  EXPECT_EQ(VoiceTake::Level(quiet.data(), quiet.size()), 0.f);
  EXPECT_EQ(VoiceTake::Level(nullptr, 0), 0.f);
}

TEST(WavCodecTest, ATakeComesBackAsItWasWritten) {
  std::vector<float> take = VoiceTake::Finish(Heard(3.f), kRate);
  std::string error;
  auto sound = WavCodec::Decode(WavCodec::Encode(take, kRate), error);
  ASSERT_TRUE(sound) << error;
  EXPECT_EQ(sound->rate, kRate);
  ASSERT_EQ(sound->samples.size(), take.size());
  // 1/32000 is slightly more than one 16-bit step (1/32768), which leaves room for rounding.
  // ASSERT ends the loop at the first wrong sample.
  for (size_t i = 0; i < take.size(); ++i) ASSERT_NEAR(sound->samples[i], take[i], 1.f / 32000) << i;
  // Out of range and non-finite samples are written as the loudest and as silence.
  sound = WavCodec::Decode(WavCodec::Encode({2.f, -2.f, NAN}, 8000), error);
  ASSERT_TRUE(sound);
  EXPECT_NEAR(sound->samples[0], 1.f, 1e-4f);
  EXPECT_NEAR(sound->samples[1], -1.f, 1e-4f);
  EXPECT_EQ(sound->samples[2], 0.f);
}

TEST(WavCodecTest, OtherFilesAreReadOrRefusedWithTheReason) {
  test::TempFolder dir;
  // Stereo 16-bit, with a chunk before the data, as editors write them: mixed down to one channel.
  std::string stereo = test::WriteWav(dir.path() / "stereo.wav", 44100, 2, 441, true);
  std::ifstream in(stereo, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  WavCodec::Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto sound = WavCodec::Decode(file, error);
  ASSERT_TRUE(sound) << error;
  EXPECT_EQ(sound->rate, 44100);
  // Counts frames, not interleaved values: 441 stereo frames hold 882 values.
  EXPECT_EQ(sound->samples.size(), 441u);

  WavCodec::Bytes good = WavCodec::Encode(std::vector<float>(100, 0.25f), 22050);
  auto cut = good;
  // The header still declares the full length, so the data chunk promises more bytes than remain.
  cut.resize(good.size() - 10);
  auto adpcm = good;
  adpcm[20] = 2;  // the format field
  auto noData = good;
  // The data chunk's id sits at 12 (RIFF header) + 8 + 16 (format chunk) = 36. Renamed, it is an
  // unknown chunk and the walk ends without finding data.
  std::copy_n("junk", 4, noData.begin() + 36);
  const struct {
    const char* what;
    WavCodec::Bytes bytes;
    const char* reason;
  } damaged[] = {
      {"empty", {}, "not a WAV file"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a WAV file"},
      {"cut short", cut, "cut short"},
      {"compressed", adpcm, "is not one that is read"},
      {"no data", noData, "has no data"},
  };
  for (const auto& d : damaged) {
    // Cleared so that the message of one case cannot satisfy the next.
    error.clear();
    EXPECT_FALSE(WavCodec::Decode(d.bytes, error)) << d.what;
    EXPECT_NE(error.find(d.reason), std::string::npos) << d.what << ": " << error;
  }
}

class WaveformCaptureTest : public test::EngineTest {};

TEST_F(WaveformCaptureTest, HearsAtThePaceOfTheGameClockAndFailsAsAsked) {
  WaveformCapture mic;
  AudioCapture::Error error;
  ASSERT_TRUE(mic.Start(kRate, error));
  std::vector<float> heard;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    ASSERT_TRUE(mic.Take(heard, error));
  }
  // 22050 / 60 is 367.5 samples a frame, so the half sample has to be carried over; dropping it
  // would lose 30 samples in a second. Take appends to `heard`, which is why the total builds up.
  EXPECT_EQ(heard.size(), static_cast<size_t>(kRate));
  EXPECT_EQ(heard, Heard(1.f));

  const struct {
    WaveformCapture::Mode mode;
    AudioCapture::Problem atStart;
  } refusing[] = {{WaveformCapture::Mode::NoDevice, AudioCapture::Problem::NoDevice},
                  {WaveformCapture::Mode::Refused, AudioCapture::Problem::Refused}};
  for (const auto& r : refusing) {
    WaveformCapture failing(r.mode);
    error = {};
    EXPECT_FALSE(failing.Start(kRate, error));
    EXPECT_EQ(error.problem, r.atStart);
  }

  WaveformCapture broken(WaveformCapture::Mode::Broken);
  ASSERT_TRUE(broken.Start(kRate, error));
  RunFor(0.5);
  EXPECT_TRUE(broken.Take(heard, error));
  // Brings the clock to 1.1 s: the broken microphone still delivers at 0.5 s, then fails and stops
  // listening by itself.
  RunFor(0.6);
  EXPECT_FALSE(broken.Take(heard, error));
  EXPECT_EQ(error.problem, AudioCapture::Problem::Failed);
  EXPECT_FALSE(broken.listening());
}

}  // namespace
}  // namespace tunas
