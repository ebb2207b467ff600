/*
 * Writes one second of a known waveform to a temporary file, has SdlCapture record it through SDL,
 * and compares what Take delivers sample by sample. The fixture picks the driver and input file
 * through environment variables, which must be in place before Start. A second test names a driver
 * that does not exist and follows the failure through Start and Take.
 */
#include "platform/sdl/SdlCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/audio/WaveformCapture.h"
#include "tests/services/TempFolder.h"

namespace tunas {
namespace {

// SDL's disk audio driver, whose capture device reads its samples from a file: the real capture
// path, fed with the test microphone's known waveform.
class SdlCaptureTest : public ::testing::Test {
 protected:
  SdlCaptureTest() {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILEIN", (dir / "in.raw").c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "5", 1);
  }
  // The environment belongs to the whole process, so later tests get the dummy driver, even after
  // a test that set another one.
  ~SdlCaptureTest() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("SDL_DISKAUDIOFILEIN");
    ::unsetenv("SDL_DISKAUDIODELAY");
  }
  test::TempFolder dir;
};

TEST_F(SdlCaptureTest, HearsWhatTheDeviceHears) {
  constexpr int kRate = 22050;
  std::vector<float> waveform;
  for (int i = 0; i < kRate; ++i) waveform.push_back(WaveformCapture::Sample(i, kRate));
  {
    // The inner scope closes the stream, flushing all 22050 * 4 = 88200 bytes before the capture
    // opens the file.
    std::ofstream raw(dir / "in.raw", std::ios::binary);
    raw.write(reinterpret_cast<const char*>(waveform.data()), static_cast<std::streamsize>(waveform.size() * sizeof(float)));
  }
  SdlCapture capture;
  AudioCapture::Error error;
  ASSERT_TRUE(capture.Start(kRate, error)) << error.detail;
  std::vector<float> heard;
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Take adds to heard across calls, so its size measures progress; the deadline keeps a stalled
  // device from hanging the test.
  while (heard.size() < waveform.size() && std::chrono::steady_clock::now() < give_up) {
    ASSERT_TRUE(capture.Take(heard, error)) << error.detail;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  capture.Stop();
  ASSERT_GE(heard.size(), waveform.size());
  // More samples than were written may arrive, so only the waveform's length is compared.
  for (size_t i = 0; i < waveform.size(); ++i) ASSERT_FLOAT_EQ(heard[i], waveform[i]) << i;
  // Stopped, it hears nothing more, and it can listen again.
  EXPECT_FALSE(capture.Take(heard, error));
  EXPECT_EQ(error.problem, AudioCapture::Problem::Failed);
  ASSERT_TRUE(capture.Start(kRate, error)) << error.detail;
  capture.Stop();
}

TEST_F(SdlCaptureTest, AnAudioSystemThatCannotStartIsAFailureWithItsReason) {
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  SdlCapture capture;
  AudioCapture::Error error;
  EXPECT_FALSE(capture.Start(22050, error));
  EXPECT_EQ(error.problem, AudioCapture::Problem::Failed);
  EXPECT_NE(error.detail.find("cannot start SDL's audio"), std::string::npos) << error.detail;
  std::vector<float> heard;
  EXPECT_FALSE(capture.Take(heard, error));
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace tunas
