// The window's first size on a display: the largest 16:9 that leaves room for its title bar, or the
// whole screen of a small display.
#include "platform/services/Screen.h"

#include <gtest/gtest.h>

namespace tunas {
namespace {

TEST(ScreenTest, TheWindowFitsTheDisplayAndTakesAllOfASmallOne) {
  struct Case {
    int w, h;
    WindowFit fit;
  } cases[] = {
      {800, 600, {800, 600, true}},     // 4:3 monitor: every pixel, no button off screen
      {1024, 576, {1024, 576, true}},   // shorter than 600
      {1366, 768, {1228, 691, false}},  // a laptop: height-bound
      {1920, 1080, {1728, 972, false}},
      {2560, 1080, {1728, 972, false}},  // 21:9: height-bound, not stretched
      {1280, 1024, {1152, 648, false}},  // 5:4: width-bound
      {0, 0, {1280, 720, false}},        // unknown display
  };
  for (const Case& c : cases) {
    WindowFit f = Screen::FitWindow(c.w, c.h);
    EXPECT_EQ(f.width, c.fit.width) << c.w << "x" << c.h;
    EXPECT_EQ(f.height, c.fit.height) << c.w << "x" << c.h;
    EXPECT_EQ(f.fullScreen, c.fit.fullScreen) << c.w << "x" << c.h;
    EXPECT_LE(f.width, c.w > 0 ? c.w : 1280);
  }
}

}  // namespace
}  // namespace tunas
