// The showcase screen, drawn for real on SDL's offscreen driver: once played in this process
// through Input, once by the program playing tests/e2e/showcase.script. Both must show the same
// colours at known spots, so a blank frame, a misplaced element or an interaction that did
// nothing fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/world/PngCodec.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/world/Picture.h"
#include "platform/world/RenderPass.h"
#include "tests/services/TempFolder.h"
#include "tests/ui/UiTest.h"

namespace tunas::test {
namespace {

namespace fs = std::filesystem;

// After the play button was tapped, the slider dragged from 3 to 7, a name typed and the toggle
// switched on (screen pixels of a 1280 x 720 frame).
struct Spot {
  const char* what;
  int x, y;
  Color32 colour;
};
constexpr Spot kSpots[] = {
    {"the sky", 1200, 30, {112, 204, 245, 255}},
    {"the panel's heading band", 100, 175, {46, 168, 224, 255}},
    {"the play button", 100, 270, {125, 211, 111, 255}},
    {"the slider's fill, up to 7", 400, 380, {46, 168, 224, 255}},
    {"the slider's track past 7", 570, 380, {207, 232, 247, 255}},
    {"the toggle's check mark, on", 116, 400, {125, 211, 111, 255}},
    {"the text field", 500, 460, {230, 244, 255, 255}},
    {"the cat's card, first in the grid", 790, 170, {255, 143, 184, 255}},
    {"the apple, last in the grid", 1130, 400, {248, 49, 47, 255}},
    {"the owl's beak", 1130, 606, {255, 159, 28, 255}},
    {"the owl's wing", 1075, 620, {156, 100, 54, 255}},
    {"the grass", 640, 700, {67, 165, 71, 255}},
};

template <class ReadPixel>
void ExpectSpots(ReadPixel read) {
  for (const Spot& s : kSpots) {
    Color32 c = read(s.x, s.y);
    int off = std::max({std::abs(c.r - s.colour.r), std::abs(c.g - s.colour.g), std::abs(c.b - s.colour.b)});
    EXPECT_LE(off, 24) << s.what << " at " << s.x << ", " << s.y << " is " << int(c.r) << ", " << int(c.g) << ", "
                       << int(c.b);
  }
}

class ShowcaseScreenshotTest : public UiTest {
 protected:
  ShowcaseScreenshotTest() {
    std::string error;
    opened = app.Open({.headless = true}, error);
    EXPECT_TRUE(opened) << error;
  }
  SdlApp app;
  bool opened = false;
};

TEST_F(ShowcaseScreenshotTest, PlayedInProcessItAnswersEveryElementAndDrawsThem) {
  ASSERT_TRUE(opened);
  auto loaded = SceneLoader::LoadFile("scenes/showcase.yaml", "showcase");
  ASSERT_TRUE(loaded.scene) << loaded.error;
  engine->ActivateScene(std::move(loaded.scene));
  RunFor(0.5);

  Tap(Centre("/Canvas/Panel/Play"));
  EXPECT_EQ(Find("/Canvas/Panel/Status")->GetComponent<Text>()->text, "Syabas!");
  Down({397, 391});  // the handle, at 3 of 0..10 along x 310..600
  for (int x = 417; x <= 513; x += 16) MoveTo({static_cast<float>(x), 391});
  Up({513, 391});
  EXPECT_FLOAT_EQ(Find("/Canvas/Panel/Slider")->GetComponent<Slider>()->value, 7);
  Tap(Centre("/Canvas/Panel/Name"));
  Type("Aminah");
  PressKey(Key::Return);
  EXPECT_EQ(Find("/Canvas/Panel/Name")->GetComponent<InputField>()->text, "Aminah");
  Tap(Centre("/Canvas/Panel/Sound"));
  EXPECT_TRUE(Find("/Canvas/Panel/Sound")->GetComponent<Toggle>()->isOn);
  RunFor(0.3);
  EXPECT_TRUE(Log::Errors().empty()) << testing::PrintToString(Log::Errors());

  RenderPass::Draw(app.graphics());
  ASSERT_EQ(app.graphics().width(), 1280);
  ASSERT_EQ(app.graphics().height(), 720);
  ExpectSpots([&](int x, int y) { return app.graphics().ReadPixel(x, y); });
}

TEST_F(ShowcaseScreenshotTest, TheProgramsScreenshotOfTheScriptShowsTheSameScreen) {
  ASSERT_TRUE(opened);  // for the PNG codec
  TempFolder dir;
  fs::path script = fs::path(TUNAS_CONTENT_DIR).parent_path() / "tests" / "e2e" / "showcase.script";
  std::string command = std::string("\"") + TUNAS_BINARY + "\" --headless --data-dir \"" + dir.path().string() +
                        "\" --screenshot-dir \"" + dir.path().string() + "\" --script \"" + script.string() +
                        "\" > \"" + (dir / "out.txt") + "\" 2>&1";
  int status = std::system(command.c_str());
  std::stringstream out;
  out << std::ifstream(dir / "out.txt").rdbuf();
  ASSERT_EQ(status, 0) << out.str();

  std::string error;
  auto shot = PngCodec::Load(dir / "showcase.png", &error);
  ASSERT_TRUE(shot) << error << "\n" << out.str();
  ASSERT_EQ(shot->width(), 1280);
  ASSERT_EQ(shot->height(), 720);
  ExpectSpots([&](int x, int y) { return shot->GetPixel(x, y); });
}

}  // namespace
}  // namespace tunas::test
