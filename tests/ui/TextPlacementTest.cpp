// Texts drawn for real in Andika on SDL's offscreen driver: the letters, descenders included, sit
// inside their card, at its top, middle or bottom as the alignment says.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/ui/Text.h"
#include "platform/world/RenderPass.h"
#include "tests/ui/UiTest.h"

namespace tunas::test {
namespace {

class TextPlacementTest : public UiTest {
 protected:
  TextPlacementTest() {
    std::string error;
    opened = app.Open({.headless = true}, error);
    EXPECT_TRUE(opened) << error;
  }
  // The first and last rows of the card (x0..x1, y0..y1) holding a dark text pixel, or -1 when
  // the text left the card: a dark pixel in the rows just outside it.
  struct Ink {
    int top = -1, bottom = -1;
    bool outside = false;
  };
  Ink InkIn(int x0, int x1, int y0, int y1) {
    Ink ink;
    auto dark = [&](int y) {
      for (int x = x0; x < x1; ++x)
        if (app.graphics().ReadPixel(x, y).r < 128) return true;
      return false;
    };
    for (int y = y0 - 12; y < y0; ++y) ink.outside |= dark(y);
    for (int y = y1; y < y1 + 12; ++y) ink.outside |= dark(y);
    for (int y = y0; y < y1; ++y)
      if (dark(y)) {
        if (ink.top < 0) ink.top = y;
        ink.bottom = y + 1;
      }
    return ink;
  }
  SdlApp app;
  bool opened = false;
};

TEST_F(TextPlacementTest, LettersWithTailsSitInsideTheirCardWhereTheAlignmentSays) {
  ASSERT_TRUE(opened);
  // A card 70 px high (160 for two lines) from y 300 on a 1280 x 720 canvas; "dapj" reaches from the top of d to
  // the tails of p and j.
  struct Case {
    const char* align;
    const char* text;
    int lines;
  } cases[] = {{"UpperCenter", "dapj", 1}, {"MiddleCenter", "dapj", 1}, {"LowerCenter", "dapj", 1},
               {"MiddleLeft", "dapj", 1}, {"MiddleCenter", "dapj dapj", 2}};
  for (const Case& c : cases) {
    int height = c.lines > 1 ? 160 : 70;  // Andika's lines are 1.62 of its size apart
    Load(std::string(R"(
objects:
  - name: Canvas
    rect: {}
    components: { Canvas: {}, CanvasScaler: { uiScaleMode: ScaleWithScreenSize, referenceResolution: [1280, 720] } }
    children:
      - name: Back
        rect: { anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0] }
        components: { Image: { color: "#ffffff" } }
      - name: Card
        rect: { anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], anchoredPosition: [400, -300], sizeDelta: [)") +
         (c.lines > 1 ? "150" : "300") + ", " + std::to_string(height) + R"(] }
        components:
          Text: { text: ")" + c.text + R"(", fontSize: 56, color: "#000000", alignment: )" + c.align + R"( }
)");
    Step();
    RenderPass::Draw(app.graphics());
    Ink ink = InkIn(400, c.lines > 1 ? 550 : 700, 300, 300 + height);
    SCOPED_TRACE(std::string(c.align) + " " + c.text);
    EXPECT_FALSE(ink.outside) << "letters poke out of the card";
    ASSERT_GE(ink.top, 0) << "no text drawn";
    int above = ink.top - 300, below = 300 + height - ink.bottom;
    std::string where = "ink rows " + std::to_string(ink.top) + ".." + std::to_string(ink.bottom);
    if (std::string(c.align).starts_with("Upper")) {
      EXPECT_LE(above, 2) << where;
    } else if (std::string(c.align).starts_with("Lower")) {
      EXPECT_LE(below, 2) << where;
    } else {
      EXPECT_LE(std::abs(above - below), 3) << where;
    }
  }
}

}  // namespace
}  // namespace tunas::test
