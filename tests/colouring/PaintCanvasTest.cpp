#include "platform/colouring/PaintCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "platform/core/Log.h"
#include "platform/sdl/SdlServices.h"
#include "platform/services/Files.h"
#include "platform/world/PngCodec.h"
#include "tests/services/TempFolder.h"

namespace tunas {
namespace {

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{230, 40, 40, 255};
constexpr Color32 kBlue{40, 90, 230, 255};

// A 90 x 120 page: a closed square (20..60) with a 2-pixel line, and a gap-free frame around the
// page. Everything outside is transparent, as an SVG outline renders.
Picture SquarePage() {
  Picture p(90, 120);
  for (int y = 20; y <= 60; ++y)
    for (int x = 20; x <= 60; ++x)
      if (x <= 21 || x >= 59 || y <= 21 || y >= 59) p.SetPixel(x, y, kBlack);
  return p;
}

class PaintCanvasTest : public ::testing::Test {
 protected:
  PaintCanvasTest() {
    Log::SetEcho(false);
    Log::Clear();
    SdlServices::Install(true);
  }
  ~PaintCanvasTest() override { SdlServices::Uninstall(); }

  static int Count(const PaintCanvas& c, Color32 colour) {
    int n = 0;
    for (auto px : c.picture()->pixels()) n += px == colour;
    return n;
  }

  test::TempFolder dir;
};

// Where lines meet at a sharp angle they leave pockets of paper too small to see or fill: the
// page inks those as line, and keeps a pocket just bigger than that as paper.
TEST_F(PaintCanvasTest, PocketsOfPaperTooSmallToFillCountAsLine) {
  Picture p = SquarePage();
  // Inside the square: a closed box with an inside of 8 x 8 = 64 pixels, and one of 9 x 9 = 81.
  auto box = [&](int x0, int y0, int inside) {
    for (int y = y0; y <= y0 + inside + 1; ++y)
      for (int x = x0; x <= x0 + inside + 1; ++x)
        if (x == x0 || x == x0 + inside + 1 || y == y0 || y == y0 + inside + 1) p.SetPixel(x, y, kBlack);
  };
  box(25, 25, 8);
  box(40, 40, 9);
  PaintCanvas canvas(p);
  EXPECT_TRUE(canvas.IsOutline(30, 30));
  EXPECT_EQ(canvas.picture()->GetPixel(30, 30), kBlack);
  EXPECT_FALSE(canvas.IsOutline(45, 45));
  EXPECT_TRUE(canvas.Fill(45, 45, kRed));
  EXPECT_EQ(Count(canvas, kRed), 81);
  EXPECT_FALSE(canvas.Fill(30, 30, kRed));
}

TEST_F(PaintCanvasTest, BucketFillsTheShapeUpToItsOutlineAndNotBeyond) {
  PaintCanvas canvas(SquarePage());
  EXPECT_TRUE(canvas.IsOutline(20, 40));
  EXPECT_EQ(canvas.picture()->GetPixel(0, 0), kWhite);  // transparent paper is white
  ASSERT_TRUE(canvas.Fill(40, 40, kRed));
  EXPECT_EQ(Count(canvas, kRed), 37 * 37);  // the inside of the square, exactly
  EXPECT_EQ(canvas.picture()->GetPixel(10, 10), kWhite);
  EXPECT_EQ(canvas.picture()->GetPixel(21, 40), kBlack);
  // Filling outside leaves the square's inside alone.
  ASSERT_TRUE(canvas.Fill(5, 5, kBlue));
  EXPECT_EQ(Count(canvas, kRed), 37 * 37);
  EXPECT_EQ(Count(canvas, kBlue), 90 * 120 - 41 * 41);
}

TEST_F(PaintCanvasTest, BucketDoesNothingOnALineOutsideThePageOrWithTheSameColour) {
  PaintCanvas canvas(SquarePage());
  auto version = canvas.picture()->version();
  for (auto [x, y] : {std::pair{20, 40}, {-1, 5}, {90, 5}, {5, 120}}) EXPECT_FALSE(canvas.Fill(x, y, kRed)) << x << "," << y;
  EXPECT_FALSE(canvas.Fill(40, 40, kWhite));
  EXPECT_EQ(canvas.picture()->version(), version);  // nothing to upload again
  EXPECT_EQ(canvas.undoCount(), 0u);
}

TEST_F(PaintCanvasTest, BucketOnAStrokeRecoloursTheStrokeOnly) {
  PaintCanvas canvas(SquarePage());
  canvas.BeginStroke({30, 40}, 3, kRed);
  canvas.StrokeTo({50, 40});
  canvas.EndStroke();
  int stroke = Count(canvas, kRed);
  ASSERT_GT(stroke, 0);
  ASSERT_TRUE(canvas.Fill(40, 40, kBlue));
  EXPECT_EQ(Count(canvas, kBlue), stroke);
  EXPECT_EQ(Count(canvas, kRed), 0);
}

TEST_F(PaintCanvasTest, StrokeLeavesNoGapsInAFastDragAndNeverPaintsTheLines) {
  PaintCanvas canvas(SquarePage());
  canvas.BeginStroke({5, 40}, 4, kRed);
  canvas.StrokeTo({85, 40});  // one long jump across the square's sides
  canvas.EndStroke();
  for (int x = 5; x < 85; ++x) {
    Color32 expect = canvas.IsOutline(x, 40) ? kBlack : kRed;
    EXPECT_EQ(canvas.picture()->GetPixel(x, 40), expect) << x;
  }
  EXPECT_EQ(canvas.picture()->GetPixel(40, 45), kWhite);  // round brush of radius 4
  EXPECT_EQ(canvas.undoCount(), 1u);
}

// Strokes are cut to the page: a drag from far off one side to far off the other paints the page's
// width (at the cost of that width), one wholly off the page or through a point that is not a
// number paints nothing.
TEST_F(PaintCanvasTest, StrokesAreClippedToThePage) {
  PaintCanvas canvas(90, 120);
  canvas.BeginStroke({-1e9f, 100}, 3, kRed);
  canvas.StrokeTo({1e9f, 100});
  canvas.EndStroke();
  for (int x = 0; x < 90; ++x) EXPECT_EQ(canvas.picture()->GetPixel(x, 100), kRed) << x;
  const int painted = Count(canvas, kRed);
  canvas.BeginStroke({-500, -500}, 3, kBlue);
  canvas.StrokeTo({-500, 5e8f});
  canvas.StrokeTo({std::nanf(""), 10});
  canvas.StrokeTo({40, 10});  // from a point that is not a number: nothing to draw along
  canvas.EndStroke();
  EXPECT_EQ(Count(canvas, kRed), painted);
  EXPECT_EQ(Count(canvas, kBlue), 0);
}

TEST_F(PaintCanvasTest, UndoRestoresEachStepInTurn) {
  PaintCanvas canvas(SquarePage());
  const auto blank = canvas.picture()->pixels();
  canvas.Fill(40, 40, kRed);
  const auto filled = canvas.picture()->pixels();
  canvas.BeginStroke({2, 2}, 10, kBlue);
  canvas.StrokeTo({80, 100});
  canvas.EndStroke();
  auto version = canvas.picture()->version();
  ASSERT_TRUE(canvas.Undo());
  EXPECT_GT(canvas.picture()->version(), version);
  EXPECT_EQ(canvas.picture()->pixels(), filled);
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(canvas.picture()->pixels(), blank);
  EXPECT_FALSE(canvas.Undo());
  // After an undo, new work is undone back to the undone state, not to older pixels.
  canvas.Fill(5, 5, kBlue);
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(canvas.picture()->pixels(), blank);
}

// The picture is told where each action changed it (so that only that is shown again): every
// changed pixel lies inside, a stroke's segment tells only its own part, and an action that
// changes nothing tells nothing. Looked back further than the picture remembers, all of it.
TEST_F(PaintCanvasTest, EachActionTellsThePictureWhereItChanged) {
  PaintCanvas canvas(SquarePage());
  const std::shared_ptr<Picture>& page = canvas.picture();
  struct Action {
    const char* name;
    std::function<void()> act;
  };
  const Action actions[] = {
      {"stroke begins", [&] { canvas.BeginStroke({30, 30}, 3, kRed); }},
      {"stroke goes on", [&] { canvas.StrokeTo({50, 35}); }},
      {"stroke goes off the page", [&] { canvas.StrokeTo({-500, -500}); }},
      {"stroke wholly off it", [&] { canvas.StrokeTo({-500, 600}); }},
      {"stroke ends, fill", [&] { canvas.Fill(40, 45, kBlue); }},
      {"fill on the stroke", [&] { canvas.Fill(40, 33, kBlue); }},
      {"undo", [&] { canvas.Undo(); }},
      {"clear", [&] { canvas.Clear(); }},
  };
  for (const Action& a : actions) {
    SCOPED_TRACE(a.name);
    const std::vector<Color32> before = page->pixels();
    const std::uint64_t version = page->version();
    a.act();
    const Picture::Area told = page->ChangedSince(version);
    Picture::Area changed{page->width(), page->height(), 0, 0};
    for (int y = 0; y < page->height(); ++y)
      for (int x = 0; x < page->width(); ++x)
        if (before[static_cast<size_t>(y) * page->width() + x] != page->GetPixel(x, y))
          changed = {std::min(changed.x0, x), std::min(changed.y0, y), std::max(changed.x1, x + 1), std::max(changed.y1, y + 1)};
    if (changed.empty()) {
      EXPECT_TRUE(told.empty());
      continue;
    }
    // Inside, and no more than a disc of the brush beyond (a stroke's discs overlap paint already
    // there, and lines they do not paint).
    constexpr int kDisc = 8;
    EXPECT_TRUE(told.x0 <= changed.x0 && told.x0 >= changed.x0 - kDisc) << told.x0 << " for " << changed.x0;
    EXPECT_TRUE(told.y0 <= changed.y0 && told.y0 >= changed.y0 - kDisc) << told.y0 << " for " << changed.y0;
    EXPECT_TRUE(told.x1 >= changed.x1 && told.x1 <= changed.x1 + kDisc) << told.x1 << " for " << changed.x1;
    EXPECT_TRUE(told.y1 >= changed.y1 && told.y1 <= changed.y1 + kDisc) << told.y1 << " for " << changed.y1;
  }
  const std::uint64_t old = page->version();
  for (int i = 0; i < 9; ++i) canvas.Fill(40, 40, i % 2 ? kRed : kBlue);
  const Picture::Area all = page->ChangedSince(old);
  EXPECT_TRUE(all.x0 == 0 && all.y0 == 0 && all.x1 == page->width() && all.y1 == page->height());
}

TEST_F(PaintCanvasTest, UndoKeepsOnlyTheLastSteps) {
  PaintCanvas canvas(SquarePage());
  for (size_t i = 0; i < PaintCanvas::kUndoSteps + 5; ++i)
    canvas.Fill(40, 40, i % 2 ? kRed : kBlue);
  EXPECT_EQ(canvas.undoCount(), PaintCanvas::kUndoSteps);
  while (canvas.Undo()) {
  }
  // The oldest steps are gone: the square stays as it was five steps in.
  EXPECT_NE(canvas.picture()->GetPixel(40, 40), kWhite);
}

TEST_F(PaintCanvasTest, SavedWorkAndThumbnailComeBackOverTheSamePage) {
  std::string work = dir / "mewarna/ikan.png", thumb = dir / "mewarna/ikan_thumb.png";
  {
    PaintCanvas canvas(SquarePage());
    canvas.Fill(40, 40, kRed);
    ASSERT_TRUE(canvas.Save(work, thumb));
  }
  auto t = PngCodec::Load(thumb);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), PaintCanvas::kThumbWidth);
  EXPECT_EQ(t->height(), PaintCanvas::kThumbHeight);
  EXPECT_EQ(t->GetPixel(133, 133), kRed);  // the square's middle, scaled
  EXPECT_EQ(t->GetPixel(10, 10), kWhite);

  PaintCanvas again(SquarePage());
  ASSERT_TRUE(again.LoadWork(work));
  EXPECT_EQ(again.picture()->GetPixel(40, 40), kRed);
  EXPECT_TRUE(again.IsOutline(20, 40));  // the lines still stop the bucket
  EXPECT_FALSE(again.Fill(20, 40, kBlue));
  EXPECT_EQ(again.undoCount(), 0u);
}

TEST_F(PaintCanvasTest, SeeThroughPaperTakesOpaquePaintShowsWhiteInTheIconAndReadsOldWhiteWorkAsPaper) {
  std::string work = dir / "menulis/a.png", thumb = dir / "menulis/a_thumb.png", old = dir / "old.png";
  {
    PaintCanvas canvas(90, 120, PaintCanvas::kClearPaper);
    EXPECT_EQ(canvas.picture()->GetPixel(5, 5), PaintCanvas::kClearPaper);
    canvas.BeginStroke({45, 60}, 6, kRed);
    canvas.EndStroke();
    canvas.BeginStroke({45, 20}, 6, kWhite);  // white crayon hides the guide too
    canvas.EndStroke();
    EXPECT_EQ(canvas.picture()->GetPixel(45, 60), kRed) << "paint is opaque over the guide";
    EXPECT_TRUE(canvas.Fill(5, 5, kBlue)) << "the bucket fills the paper around the stroke";
    EXPECT_TRUE(canvas.Undo());
    EXPECT_EQ(canvas.picture()->GetPixel(5, 5), PaintCanvas::kClearPaper);
    ASSERT_TRUE(canvas.Save(work, thumb));
  }
  auto t = PngCodec::Load(thumb);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GetPixel(10, 10), kWhite) << "the icon shows white paper";
  PaintCanvas again(90, 120, PaintCanvas::kClearPaper);
  ASSERT_TRUE(again.LoadWork(work));
  EXPECT_EQ(again.picture()->GetPixel(45, 60), kRed);
  EXPECT_EQ(again.picture()->GetPixel(45, 20), kWhite) << "white paint stays paint";
  EXPECT_EQ(again.picture()->GetPixel(5, 5), PaintCanvas::kClearPaper);
  // Work kept when the page was white paper: its white becomes see-through, its paint stays.
  Picture white(90, 120, kWhite);
  white.SetPixel(45, 60, kRed);
  ASSERT_TRUE(PngCodec::Save(white, old));
  PaintCanvas older(90, 120, PaintCanvas::kClearPaper);
  ASSERT_TRUE(older.LoadWork(old));
  EXPECT_EQ(older.picture()->GetPixel(5, 5), PaintCanvas::kClearPaper);
  EXPECT_EQ(older.picture()->GetPixel(45, 60), kRed);
}

TEST_F(PaintCanvasTest, ClearingLeavesPaperAndTheLinesAsOneStepThatUndoes) {
  PaintCanvas canvas(SquarePage());
  ASSERT_TRUE(canvas.Fill(40, 40, kRed));
  canvas.BeginStroke({75, 100}, 4, kBlue);
  canvas.EndStroke();
  ASSERT_TRUE(canvas.Clear());
  EXPECT_EQ(Count(canvas, kRed) + Count(canvas, kBlue), 0);
  EXPECT_EQ(canvas.picture()->GetPixel(20, 40), kBlack);
  EXPECT_FALSE(canvas.Clear()) << "a clear page has nothing to clear";
  EXPECT_EQ(canvas.undoCount(), 3u);
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(Count(canvas, kRed), 37 * 37);
  EXPECT_EQ(canvas.picture()->GetPixel(75, 100), kBlue);
}

TEST_F(PaintCanvasTest, BrokenOrMismatchedWorkStartsThePageAfresh) {
  std::string damaged = dir / "damaged.png", small = dir / "small.png";
  ASSERT_TRUE(Files::WriteAtomic(damaged, std::string("not a png")));
  ASSERT_TRUE(PngCodec::Save(Picture(10, 10, kRed), small));
  for (const std::string& path : {damaged, small, dir / "missing.png", std::string()}) {
    PaintCanvas canvas(SquarePage());
    EXPECT_FALSE(canvas.LoadWork(path)) << path;
    EXPECT_EQ(canvas.picture()->GetPixel(40, 40), kWhite);
  }
  // The child's unreadable drawing is kept aside, never written over by the next save.
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    kept += entry.path().filename().string().find(".png.damaged-") != std::string::npos;
  EXPECT_EQ(kept, 2);
  EXPECT_FALSE(Files::Exists(damaged));
  EXPECT_TRUE(Log::Contains("kept it as " + damaged + ".damaged-"));
}

TEST_F(PaintCanvasTest, SavingWhereNoFileCanBeWrittenReportsAndKeepsThePainting) {
  std::string blocker = dir / "file";
  ASSERT_TRUE(Files::WriteAtomic(blocker, std::string("x")));
  PaintCanvas canvas(SquarePage());
  canvas.Fill(40, 40, kRed);
  EXPECT_FALSE(canvas.Save(blocker + "/work.png", blocker + "/thumb.png"));
  EXPECT_FALSE(Log::Errors().empty());
  EXPECT_EQ(canvas.picture()->GetPixel(40, 40), kRed);
}

}  // namespace
}  // namespace tunas
