// The writing book's stroke data, read as the game reads it: the round strokes run the way a child
// is taught. The sign of the area a stroke sweeps (closed back to its start) tells its turn:
// anticlockwise as seen for the c-shaped letters and loops, clockwise for the bumps of b, h, m, n,
// p, r, the bowls of B, D, P, R and the curves of 2, 3, 5, J, j and the tail of g. The c-shapes
// and loops start at their top right; S, s and 8 turn anticlockwise first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "colouring/TracingGuide.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// Positive: anticlockwise as seen on the page (the box's y runs down).
float SweptArea(const std::vector<Vector2>& p) {
  float twice = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2 a = p[i], b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return -twice / 2;
}

class StrokeDirectionTest : public EngineTest {
 protected:
  const TracingGuide::Character* Get(const std::string& c) {
    if (!guide) {
      Load(R"(
objects:
  - name: Guide
    components: [ { TracingGuide: { characters: { include: data/tulis_huruf.yaml } } } ]
)");
      guide = Find("/Guide")->GetComponent<TracingGuide>();
    }
    for (const auto& ch : guide->characters)
      if (ch.character == c) return &ch;
    ADD_FAILURE() << "no strokes for " << c;
    return nullptr;
  }
  TracingGuide* guide = nullptr;
};

TEST_F(StrokeDirectionTest, RoundStrokesTurnTheTaughtWay) {
  const struct {
    const char* character;
    size_t stroke;
    int turn;  // +1 anticlockwise, -1 clockwise
  } cases[] = {
      {"C", 0, +1}, {"G", 0, +1}, {"O", 0, +1}, {"Q", 0, +1}, {"0", 0, +1}, {"6", 0, +1}, {"9", 0, +1},
      {"a", 0, +1}, {"c", 0, +1}, {"d", 0, +1}, {"e", 0, +1}, {"g", 0, +1}, {"o", 0, +1}, {"q", 0, +1},
      {"f", 0, +1}, {"U", 0, +1}, {"u", 0, +1},
      {"B", 1, -1}, {"B", 2, -1}, {"D", 1, -1}, {"P", 1, -1}, {"R", 1, -1}, {"J", 0, -1},
      {"b", 1, -1}, {"h", 1, -1}, {"m", 1, -1}, {"m", 2, -1}, {"n", 1, -1}, {"p", 1, -1}, {"r", 1, -1},
      {"j", 0, -1}, {"g", 1, -1}, {"2", 0, -1}, {"3", 0, -1}, {"5", 0, -1},
  };
  for (const auto& c : cases) {
    const auto* ch = Get(c.character);
    ASSERT_TRUE(ch && c.stroke < ch->strokes.size()) << c.character;
    const float area = SweptArea(ch->strokes[c.stroke].points);
    EXPECT_GT(area * static_cast<float>(c.turn), 100) << c.character << " stroke " << c.stroke << " sweeps " << area;
  }
  // An S-shape turns anticlockwise over its top first, then the other way.
  for (const char* c : {"S", "s", "8"}) {
    const auto& points = Get(c)->strokes[0].points;
    const std::vector<Vector2> top(points.begin(), points.begin() + static_cast<long>(points.size() / 2));
    EXPECT_GT(SweptArea(top), 100) << c;
  }
}

TEST_F(StrokeDirectionTest, CShapesAndLoopsStartAtTheirTopRight) {
  for (const char* c : {"a", "c", "d", "g", "o", "q", "C", "G", "O", "Q", "0", "9", "6", "8", "S", "s"}) {
    const auto* ch = Get(c);
    ASSERT_TRUE(ch) << c;
    const auto& p = ch->strokes[0].points;
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (Vector2 v : p) x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    EXPECT_GT(p.front().x, (x0 + x1) / 2) << c << " starts left of its middle";
    EXPECT_LT(p.front().y, y0 + (y1 - y0) / 3) << c << " starts below its top third";
  }
}

}  // namespace
}  // namespace tunas::test
