// Where a grid puts its cells on screen, and how that follows a new cell size, a constraint, an
// alignment, a start corner, padding and a child switched off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/GridLayoutGroup.h"
#include "tests/ui/UiTest.h"

namespace tunas::test {
namespace {

// The grid covers x 440..840, y 210..510 of the screen and holds five cells, C0 to C4.
constexpr const char* kScene = R"(
objects:
  - name: Canvas
    components: { Canvas: {}, CanvasScaler: {} }
    children:
      - name: Grid
        rect: { sizeDelta: [400, 300] }
        components: { GridLayoutGroup: { cellSize: [100, 100], spacing: [10, 10] } }
        children:
          - { name: C0, rect: {}, components: { Image: {} } }
          - { name: C1, rect: {}, components: { Image: {} } }
          - { name: C2, rect: {}, components: { Image: {} } }
          - { name: C3, rect: {}, components: { Image: {} } }
          - { name: C4, rect: {}, components: { Image: {} } }
)";

// Loads the five-cell scene and keeps a pointer to its grid. GoogleTest builds a new fixture for
// each test, so settings changed in one test do not carry over to the next. A test changes the
// grid or its children, runs Step(), then reads the screen rectangles.
class GridLayoutGroupTest : public UiTest {
 protected:
  GridLayoutGroupTest() {
    Load(kScene);
    Step();
    grid = Find("/Canvas/Grid")->GetComponent<GridLayoutGroup>();
  }
  GridLayoutGroup* grid = nullptr;
};

// The cases run in order on one grid and each keeps what the earlier ones set, so reordering or
// removing one changes the rectangles the later ones should expect. With cells of 100 and gaps of
// 10, three columns take 320 of the 400 width and a fourth would need 430, so C3 starts the second
// row at y 320.
TEST_F(GridLayoutGroupTest, CellsLandWhereTheSettingsOfTheMomentPutThem) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<Rect> cells;  // C0..C4, switched-off ones left out
  } cases[] = {
      {"flexible: as many columns as fit", [] {},
       {{440, 210, 100, 100}, {550, 210, 100, 100}, {660, 210, 100, 100}, {440, 320, 100, 100}, {550, 320, 100, 100}}},
      {"a new cell size: two columns now",
       [this] { grid->SetCellSize({180, 80}); },
       {{440, 210, 180, 80}, {630, 210, 180, 80}, {440, 300, 180, 80}, {630, 300, 180, 80}, {440, 390, 180, 80}}},
      {"two fixed columns from the top-right, the block centred",
       [this] {
         grid->SetCellSize({100, 100});
         grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
         grid->startCorner = GridLayoutGroup::Corner::UpperRight;
         // Two columns and three rows make a block of 210 by 320. Centred, it starts at x 440 +
         // (400 - 210) / 2 = 535 and y 210 + (300 - 320) / 2 = 200, 10 above the grid's top edge.
         // C0 takes the right column, at x 645.
         grid->childAlignment = TextAlign::MiddleCenter;
       },
       {{645, 200, 100, 100}, {535, 200, 100, 100}, {645, 310, 100, 100}, {535, 310, 100, 100}, {645, 420, 100, 100}}},
      {"two fixed rows from the bottom-left, padded",
       [this] {
         grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
         // Five cells in two rows need three columns. Padding puts the rows at y 240 and 350, and
         // the lower one fills first, so C0 to C2 are at y 350.
         grid->startCorner = GridLayoutGroup::Corner::LowerLeft;
         grid->childAlignment = TextAlign::UpperLeft;
         grid->paddingLeft = 20;
         grid->paddingTop = 30;
       },
       {{460, 350, 100, 100}, {570, 350, 100, 100}, {680, 350, 100, 100}, {460, 240, 100, 100}, {570, 240, 100, 100}}},
      {"a cell switched off leaves no gap",
       [this] {
         // The cell size of 100 and the upper-left alignment still hold from the cases before.
         grid->constraint = GridLayoutGroup::Constraint::Flexible;
         grid->startCorner = GridLayoutGroup::Corner::UpperLeft;
         grid->paddingLeft = grid->paddingTop = 0;
         Find("/Canvas/Grid/C1")->SetActive(false);
       },
       {{440, 210, 100, 100}, {550, 210, 100, 100}, {660, 210, 100, 100}, {440, 320, 100, 100}}},
  };
  for (auto& c : cases) {
    c.change();
    Step();
    std::vector<Rect> cells;
    for (int i = 0; i < 5; ++i) {
      std::string path = "/Canvas/Grid/C" + std::to_string(i);
      // Skipping inactive cells closes up the list, so in the last case index 1 is C2, not C1.
      if (Find(path)->activeSelf()) cells.push_back(Find(path)->GetComponent<RectTransform>()->screenRect());
    }
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(cells.size(), c.cells.size()) << c.what;
    for (size_t i = 0; i < cells.size(); ++i) {
      EXPECT_NEAR(cells[i].x, c.cells[i].x, 0.01f) << c.what << ", cell " << i;
      EXPECT_NEAR(cells[i].y, c.cells[i].y, 0.01f) << c.what << ", cell " << i;
      EXPECT_NEAR(cells[i].w, c.cells[i].w, 0.01f) << c.what << ", cell " << i;
      EXPECT_NEAR(cells[i].h, c.cells[i].h, 0.01f) << c.what << ", cell " << i;
    }
  }
}

TEST_F(GridLayoutGroupTest, ACellMovedByCodeGoesBackToItsPlaceAndANewCellJoinsAtTheEnd) {
  // Changes no setting of the grid, so this checks that a child's move alone gets it placed again.
  Find("/Canvas/Grid/C0")->transform().localPosition = {5, 5, 0};  // a stray move, as a tween might make
  GameObject* extra = GameObject::Create("C5", &Find("/Canvas/Grid")->transform());
  extra->AddComponent<RectTransform>();
  Step();
  EXPECT_EQ(ScreenRect("/Canvas/Grid/C0"), (Rect{440, 210, 100, 100}));
  // The sixth cell is third in the second row: x 440 + 2 * 110 = 660, y 210 + 110 = 320.
  EXPECT_EQ(ScreenRect("/Canvas/Grid/C5"), (Rect{660, 320, 100, 100}));
}

}  // namespace
}  // namespace tunas::test
