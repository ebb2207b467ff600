// The tracing check: a stroke counts when it follows its path from start to end within the
// tolerance; the wrong way, half a stroke, or a line beside the path does not.
#include <gtest/gtest.h>

#include <cmath>

#include "colouring/TracingGuide.h"

namespace tunas::test {
namespace {

std::vector<Vector2> Line(Vector2 a, Vector2 b, float wobble = 0, int n = 20) {
  std::vector<Vector2> out;
  for (int i = 0; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    out.push_back({a.x + (b.x - a.x) * t + ((i % 2) ? wobble : -wobble), a.y + (b.y - a.y) * t});
  }
  return out;
}

// A small letter's loop on the page (radius 200 about 450, 650), from its top right, anticlockwise
// as seen (direction +1) or clockwise (-1).
std::vector<Vector2> Loop(int direction, float wider = 0) {
  std::vector<Vector2> out;
  for (int deg = 0; deg <= 360; deg += 10) {
    const float a = (60 + direction * deg) * 3.14159265f / 180;
    out.push_back({450 + (200 + wider) * std::cos(a), 650 - (200 + wider) * std::sin(a)});
  }
  return out;
}

TEST(TracingGuideTest, AStrokeCountsOnlyWhenItFollowsItsPathTheWrittenWay) {
  const std::vector<Vector2> path{{450, 200}, {250, 850}};
  const struct {
    const char* what;
    std::vector<Vector2> drawn;
    bool good;
  } cases[] = {
      {"along the path", Line({450, 200}, {250, 850}), true},
      {"a small finger's wobble", Line({460, 210}, {240, 840}, 50), true},
      {"the wrong way", Line({250, 850}, {450, 200}), false},
      {"stopped halfway", Line({450, 200}, {350, 525}), false},
      {"beside the path", Line({600, 200}, {400, 850}), false},
      {"a tap", {{450, 200}}, false},
      {"nothing", {}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(TracingGuide::Follows(c.drawn, path, 75), c.good) << c.what;

  // An "o" starts and ends at one place: only its direction tells the written way from the other.
  const std::vector<Vector2> o = Loop(+1);
  EXPECT_TRUE(TracingGuide::Follows(Loop(+1, 30), o, 75)) << "round the written way, a little wide";
  EXPECT_FALSE(TracingGuide::Follows(Loop(-1), o, 75)) << "round the other way";
  // A dot (the i's) is one point: a tap on it is its stroke.
  EXPECT_TRUE(TracingGuide::Follows({{300, 300}}, {{300, 300}, {300, 320}}, 75));
}

}  // namespace
}  // namespace tunas::test
