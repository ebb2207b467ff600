// Adapting to the device: the per-platform lists, the platform tests, the split-view camera,
// the full-screen fix and placing and scaling by the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/services/PlatformInfo.h"
#include "platform/services/Screen.h"
#include "platform/world/Camera.h"
#include "platform/colouring/CameraSizeHandler.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "prompts/PlatformChecker.h"
#include "prompts/RectToCanvasPosition.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// The tests run against a fixed 1920 x 1080 windowed screen and change settings that belong to the
// whole process: the screen backend, the platform name and the touch switch. The destructor puts
// these back, so that no later test inherits them.
class ScreenAdaptationTest : public EngineTest {
 protected:
  ScreenAdaptationTest() { Screen::SetResolution(1920, 1080, false); }
  ~ScreenAdaptationTest() override {
    // The full-screen test installs a backend that is a local variable and whose callbacks hold
    // references to other locals. It must not stay installed once that test body has returned.
    Screen::Install(nullptr);
    PlatformInfo::SetName("");
    Input::SetSimulateMouseWithTouches(true);  // the switch outlives scenes, so later tests need it back
  }
  Vector3 Position(const char* path) { return Find(path)->transform().position(); }
  Vector3 Scale(const char* path) { return Find(path)->transform().localScale; }
};

TEST_F(ScreenAdaptationTest, PlatformListsEndWithTheHiddenOnes) {
  // Both stands in the true and in the false list for Android, so its final state shows which list
  // is applied last. Android starts inactive and Ios active, so each has to be changed for the
  // first checks to pass.
  const char* scene = R"(
objects:
  - name: Filter
    components:
      - UISetActiveAndroidIphoneFilter:
          goAndroidSetTrue: [ /Android, /Both ]
          goAndroidSetFalse: [ /Both, /Ios ]
          goIOSSetTrue: [ /Ios ]
          goIOSSetFalse: [ /Android ]
  - { name: Android, active: false }
  - { name: Both, active: true }
  - { name: Ios, active: true }
)";
  Load(scene);
  Step();
  EXPECT_TRUE(Find("/Android")->activeSelf());
  EXPECT_FALSE(Find("/Both")->activeSelf());
  EXPECT_FALSE(Find("/Ios")->activeSelf());
  // The scene is not loaded again here. The lists must be applied anew in a running scene for the
  // next frame to swap the two objects.
  PlatformInfo::SetName("iOS");
  Step();
  EXPECT_TRUE(Find("/Ios")->activeSelf());
  EXPECT_FALSE(Find("/Android")->activeSelf());
}

TEST_F(ScreenAdaptationTest, PlatformTestsReadThePlatformName) {
  PlatformInfo::SetName("Android");
  EXPECT_TRUE(PlatformChecker::IsAndroid());
  EXPECT_FALSE(PlatformChecker::IsIOS());
  // A plain Windows name stands for the player and not for the editor, so the two tests must give
  // different answers for it.
  PlatformInfo::SetName("Windows");
  EXPECT_TRUE(PlatformChecker::IsWindows());
  EXPECT_FALSE(PlatformChecker::IsWindowsEditor());
  EXPECT_FALSE(PlatformChecker::isFlash());
  EXPECT_FALSE(PlatformChecker::isWebPlayer());
  PlatformInfo::SetName("Emscripten");
  EXPECT_TRUE(PlatformChecker::isWebPlayer());
}

TEST_F(ScreenAdaptationTest, SplitCameraShowsHalfTheWidth) {
  Load("objects:\n  - name: Cam\n    components: [ { Camera: {} }, { SplitScreenCameraRatioController: {} } ]\n");
  Step(2);
  // Half of 1920 is 960, and 960 / 1080 gives an aspect of about 0.889 instead of the full 1.778.
  EXPECT_NEAR(Find("/Cam")->GetComponent<Camera>()->aspect(), 960.f / 1080.f, 1e-5f);
}

TEST_F(ScreenAdaptationTest, FullScreenWindowIsSetBackToItsOwnSize) {
  // The display starts larger than the 1920 x 1080 that the backend reports as the current size.
  // This difference is what the fixer has to react to once full screen is on.
  Resolution display{2560, 1440, 60};
  int sets = 0;
  bool full = false;
  // The callbacks capture by reference, so the test can change full and display between frames and
  // the fixer sees the new values at once. The size setter counts its calls and checks that the
  // window's own size is requested, with full screen kept.
  Screen::Backend backend{[] { return 1920; }, [] { return 1080; }, [&] { return full; }, [&](bool on) { full = on; },
                          [&](int w, int h, bool f) {
                            ++sets;
                            EXPECT_EQ(w, 1920);
                            EXPECT_EQ(h, 1080);
                            EXPECT_TRUE(f);
                          },
                          [&] { return display; }};
  Screen::Install(&backend);
  Load("objects:\n  - name: Fix\n    components: [ { FullScreenWinFixer: {} } ]\n");
  Step(2);
  EXPECT_EQ(sets, 0);  // windowed: left alone
  full = true;
  Step();
  EXPECT_EQ(sets, 1);
  // Display and window now agree, so another frame in full screen must not request the size again
  // and the count stays at 1.
  display = Resolution{1920, 1080, 60};
  Step();
  EXPECT_EQ(sets, 1);
}

TEST_F(ScreenAdaptationTest, MouseSimulationGoesOffWhenTheSceneStarts) {
  // Asserted first, because the check at the end would prove nothing if the switch were already
  // off.
  ASSERT_TRUE(Input::simulateMouseWithTouches());
  Load("objects:\n  - name: Off\n    components: [ { DisableSimulateMouseAsTouch: {} } ]\n");
  Step();
  EXPECT_FALSE(Input::simulateMouseWithTouches());
}

// ResponsiveScene uses this text as a printf format, so the %s is the only percent sign it may
// contain. Item starts away from the centre and with a z scale of its own, so that it can be seen
// which axes a setting touches.
const char* kResponsive = R"(
objects:
  - name: Main
    tag: MainCamera
    position: [0, 0, -10]
    components: [ { Camera: { orthographicSize: 5 } } ]
  - name: Item
    position: [3, 3, 4]
    scale: [1, 1, 2]
    components: [ { Responsive: { %s } } ]
)";

std::string ResponsiveScene(const std::string& settings) {
  // snprintf never writes past the buffer but cuts the text off instead. Settings must stay short
  // enough for the whole scene to fit in 1024 bytes, or the end of the scene is lost.
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, kResponsive, settings.c_str());
  return buffer;
}

TEST_F(ScreenAdaptationTest, DefaultsPlaceAtTheCentreOnceAndScaleByTheAspect) {
  Load(ResponsiveScene(""));
  // Read straight after Load, without a Step: in the default mode the work is already done while
  // the scene is being created.
  EXPECT_NEAR(Position("/Item").x, 0, 1e-4f);
  EXPECT_NEAR(Position("/Item").y, 0, 1e-4f);
  EXPECT_FLOAT_EQ(Position("/Item").z, 4);
  EXPECT_NEAR(Scale("/Item").x, 1920.f / 1080.f, 1e-4f);
  // The default scaling sets z as well, from 2 to about 1.78. The PERCENTAGE type in the next test
  // leaves z alone.
  EXPECT_NEAR(Scale("/Item").z, 1920.f / 1080.f, 1e-4f);
  // On a square screen the aspect is 1, so a second run of the scaling would show as a scale of 1.
  Screen::SetResolution(1080, 1080, false);
  Step();
  EXPECT_NEAR(Scale("/Item").x, 1920.f / 1080.f, 1e-4f);  // once, when created
}

TEST_F(ScreenAdaptationTest, UpdateModeFollowsTheScreenAndFractionsCountFromBottomLeft) {
  Load(ResponsiveScene("responsiveMode: UPDATE, scaleType: PERCENTAGE, xposfrac: 0, yposfrac: 1, "
                       "xscalefrac: 0.5, yscalefrac: 0.2"));
  Step();
  // The orthographic size of 5 is half the height of the view, so half the width is 5 * 1920 /
  // 1080, about 8.89. Fraction 0 in x is then -8.89 and fraction 1 in y is 5.
  float halfWidth = 5.f * 1920 / 1080;
  EXPECT_NEAR(Position("/Item").x, -halfWidth, 1e-3f);  // the top-left corner
  EXPECT_NEAR(Position("/Item").y, 5, 1e-3f);
  EXPECT_NEAR(Scale("/Item").x, halfWidth * 0.5f, 1e-3f);  // the top-right corner, scaled
  // The scale fractions are taken of the corner's coordinates: 8.89 * 0.5 is about 4.44 for x, and
  // 5 * 0.2 = 1 for y.
  EXPECT_NEAR(Scale("/Item").y, 5 * 0.2f, 1e-3f);
  EXPECT_FLOAT_EQ(Scale("/Item").z, 2);
  Screen::SetResolution(1080, 1080, false);
  Step();
  // The square screen narrows the view to half a width of 5, so the left edge moves from -8.89 to
  // -5 and the item goes with it.
  EXPECT_NEAR(Position("/Item").x, -5, 1e-3f);
}

TEST_F(ScreenAdaptationTest, SwitchedOffItNeverMovesOrScales) {
  // Two ways of switching off: the whole component, even in the mode that works every frame, or
  // both of its actions while it stays enabled.
  for (const char* settings : {"isEnabled: false, responsiveMode: UPDATE", "doTranslate: false, doScale: false"}) {
    SCOPED_TRACE(settings);
    Load(ResponsiveScene(settings));
    Step(2);
    EXPECT_FLOAT_EQ(Position("/Item").x, 3);
    EXPECT_FLOAT_EQ(Scale("/Item").x, 1);
  }
}

TEST_F(ScreenAdaptationTest, TheColouringPageIsFittedIntoItsMarkedPlaceKeepingItsShapeWhenThatMoves) {
  // On 1280 x 720 the place is 400 x 600 pixels right of centre; the 900 x 1200 page fits it at
  // 400 x 533, centred.
  Screen::SetResolution(1280, 720, false);
  // The reference resolution equals the screen, so one canvas unit is one pixel. The place's
  // centre lies 200 right of the middle, at 840, and it covers 640 to 1040 across and 60 to 660
  // up.
  Load(R"(
objects:
  - name: Tool
    components: [ { LineConfig: {} } ]
  - name: Screen
    components: [ { ScreenCameraController: { canvas: /Canvas/Page, cameraSizeHandler: /Canvas/Page } } ]
  - name: Canvas
    rect: {}
    components: { Canvas: {}, CanvasScaler: { referenceResolution: [1280, 720], screenMatchMode: Expand } }
    children:
      - name: Page
        rect: { sizeDelta: [100, 100] }
        components: [ { Image: {} }, { CameraSizeHandler: {} }, { CanvasController: { LineConfig: /Tool, page: { name: x, blank: true } } } ]
      - name: Place
        rect: { sizeDelta: [400, 600], anchoredPosition: [200, 0] }
        components: [ { RectToCanvasPosition: { ScreenCameraController: /Screen } } ]
)");
  Step(2);
  // The layout is brought up to date before each reading, so that the rectangle reflects the
  // latest changes to anchors and sizes.
  auto screen = [&](const char* path) {
    Canvas::RootOf(*Find(path))->UpdateLayout();
    return Find(path)->GetComponent<RectTransform>()->screenRect();
  };
  Rect page = screen("/Canvas/Page");
  // The page's shape is 900 / 1200 = 0.75. At the full width of 400 it is 533.3 high, which fits
  // into 600, and the 66.7 left over is split evenly, so its y is 60 + 33.3 = 93.3.
  EXPECT_NEAR(page.w, 400, 1);
  EXPECT_NEAR(page.h, 533.3, 1);
  EXPECT_NEAR(page.x, 640, 1);
  EXPECT_NEAR(page.y, 93.3, 1);
  auto* handler = Find("/Canvas/Page")->GetComponent<CameraSizeHandler>();
  // The handler holds the distances of the place from the screen's edges, not its coordinates:
  // right is 1280 - 1040 = 240, and top is 720 - 660 = 60.
  EXPECT_EQ(handler->left, 640);
  EXPECT_EQ(handler->bottom, 60);
  EXPECT_EQ(handler->right, 240);
  EXPECT_EQ(handler->top, 60);
  auto* place = Find("/Canvas/Place")->GetComponent<RectTransform>();
  auto corners = RectToCanvasPosition::GetScreenRect(*place);
  EXPECT_FLOAT_EQ(corners[0].x, 640);  // bottom-left, then top-left, top-right, bottom-right, y up
  EXPECT_FLOAT_EQ(corners[0].y, 60);
  EXPECT_FLOAT_EQ(corners[2].x, 1040);
  EXPECT_FLOAT_EQ(corners[2].y, 660);

  // Left alone, the place is not fitted again: a page moved by hand stays.
  Find("/Canvas/Page")->GetComponent<RectTransform>()->SetAnchorMin({0, 0});
  Step(2);
  // Had the page been fitted again, it would be 400 wide once more. A width above 500 shows that
  // the change made by hand survived both frames.
  EXPECT_GT(screen("/Canvas/Page").w, 500);
  // The place changes (another window shape would do it): the page follows.
  place->SetSizeDelta({300, 300});
  Step(2);
  // In a place of 300 x 300 the height is the limit: 300 high gives 300 * 0.75 = 225 wide. Around
  // the unchanged centre of 840 the page begins at 840 - 112.5 = 727.5, and its y is 360 - 150 =
  // 210.
  page = screen("/Canvas/Page");
  EXPECT_NEAR(page.w, 225, 1);
  EXPECT_NEAR(page.h, 300, 1);
  EXPECT_NEAR(page.x, 727.5, 1);
  EXPECT_NEAR(page.y, 210, 1);
}

}  // namespace
}  // namespace tunas::test
