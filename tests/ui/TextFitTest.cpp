// Best-fit sizing stays cheap whatever the text: a bounded search over sizes, measuring at most a
// capped number of characters, so a 10,000-character stored name draws like a short one.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Text.h"
#include "platform/world/Graphics.h"

namespace tunas::test {
namespace {

// Letters half as wide as they are tall, on one line; counts what it is asked to measure.
class CountingGraphics final : public Graphics {
 public:
  int width() const override { return 1280; }
  int height() const override { return 720; }
  void DrawVector(const VectorPicture&, const Rect&, float, Color32) override {}
  void DrawPicture(const Picture&, const Rect&, float, Color32) override {}
  void FillRect(const Rect&, Color32) override {}
  void DrawText(const std::string& text, const TextStyle&, const Rect&) override { drawn = text; }
  Vector2 MeasureText(const std::string& text, const TextStyle& style, float) override {
    ++measures;
    longest = std::max(longest, text.size());
    return {static_cast<float>(text.size()) * style.pixelSize * 0.5f, static_cast<float>(style.pixelSize)};
  }
  int measures = 0;
  size_t longest = 0;
  std::string drawn;
};

class TextFitTest : public ::testing::Test {
 protected:
  TextFitTest() { Graphics::Install(&graphics); }
  ~TextFitTest() override { Graphics::Install(nullptr); }
  CountingGraphics graphics;
};

TEST_F(TextFitTest, TheLargestSizeThatFitsIsFoundInAFewMeasures) {
  Text label;
  label.bestFit = true;
  label.wrap = false;
  label.fontSize = 100;
  label.minSize = 10;
  label.text = std::string(20, 'a');  // fits at 40: 20 letters x 20 px in 400 px
  EXPECT_EQ(label.PixelSizeFor({0, 0, 400, 200}, 1.f), 40);
  EXPECT_LE(graphics.measures, 8);
  graphics.measures = 0;
  label.text = "ab";
  EXPECT_EQ(label.PixelSizeFor({0, 0, 400, 200}, 1.f), 100);  // fits as it is: one measure
  EXPECT_EQ(graphics.measures, 1);
}

TEST_F(TextFitTest, AVeryLongNameIsCutAndStaysCheap) {
  Text label;
  label.bestFit = true;
  label.wrap = false;
  label.text = std::string(10'000, 'w');
  EXPECT_EQ(label.PixelSizeFor({0, 0, 300, 60}, 1.f), 16);  // down to minSize
  EXPECT_LE(graphics.measures, 8);
  EXPECT_LE(graphics.longest, Text::kMaxShownCharacters);
  label.DrawInto(graphics, {0, 0, 300, 60}, 0, 1.f);
  EXPECT_EQ(graphics.drawn, std::string(Text::kMaxShownCharacters, 'w') + "\u2026");
  // Cut between characters, never inside one.
  std::string owls;
  for (int i = 0; i < 500; ++i) owls += "\U0001F989";
  EXPECT_EQ(Text::Shown(owls).size(), Text::kMaxShownCharacters * 4);
}

}  // namespace
}  // namespace tunas::test
