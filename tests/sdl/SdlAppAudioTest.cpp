#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SilentAudio.h"
#include "platform/services/Links.h"
#include "platform/services/PlatformInfo.h"
#include "platform/world/PngCodec.h"
#include "platform/sdl/SdlApp.h"

namespace tunas {
namespace {

// Headless runs keep the silent backend (tests and automation read its record) and never open
// a browser, yet have the SDL side's other services.
TEST(SdlAppAudioTest, HeadlessKeepsTheSilentBackendAndNoBrowser) {
  {
    SdlApp app;
    std::string error;
    ASSERT_TRUE(app.Open({.headless = true}, error)) << error;
    EXPECT_EQ(&AudioBackend::Get(), &SilentAudio::Get());
    EXPECT_NE(app.Describe().find("silent audio"), std::string::npos) << app.Describe();
    EXPECT_FALSE(Links::hasOpener());
    EXPECT_TRUE(PngCodec::installed());
    EXPECT_NE(PlatformInfo::name(), "Unknown");
  }
  EXPECT_FALSE(PngCodec::installed());
  EXPECT_EQ(PlatformInfo::name(), "Unknown");
}

}  // namespace
}  // namespace tunas
