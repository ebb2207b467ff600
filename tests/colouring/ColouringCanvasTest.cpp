/*
 * Drives the colouring canvas through fed pointer input and checks the painted pixels, the saved
 * files and the log. OpenPage writes an outline image into a temporary folder, selects a page that
 * refers to it and loads a scene whose controller picks that page up. Drag and Tap then act at
 * screen positions that At computes from page pixels. Paint tool, colour and scale live in the
 * scene's LineConfig, which the canvas and the tool buttons share. Saving happens on a worker, so
 * a test has to flush FileWriter before it reads an image back.
 */
#include <gtest/gtest.h>

#include "colouring/ChangeScaleOnClickController.h"
#include "colouring/SetColoringMenu.h"
#include "colouring/ToolsBrushBucketSwitch.h"
#include "platform/colouring/CanvasController.h"
#include "platform/colouring/SelectedPage.h"
#include "platform/sdl/SdlServices.h"
#include "platform/services/Files.h"
#include "platform/services/FileWriter.h"
#include "platform/world/PngCodec.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "tests/services/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace tunas {
namespace {

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// The canvas takes the whole 300 x 400 rectangle at the screen's centre; the page is 90 x 120 with
// a closed square 20..60, so one page pixel is a bit over three screen pixels.
constexpr const char* kCanvasScene = R"(
objects:
  - name: Tool
    components: { LineConfig: { scale: 0.25, colour: "#3366ff" } }
  - name: Canvas
    components: { Canvas: {}, CanvasScaler: {} }
    children:
      - name: Page
        rect: { sizeDelta: [300, 400] }
        components:
          Image: {}
          CanvasController: { LineConfig: /Tool, page: { name: kotak, thumbnailPath: mewarna/kotak.png } }
)";

// A closed square with lines two pixels thick (20..21 and 59..60), leaving 22..58 as the inside. A
// gap in it would let the bucket's paint run out over the page and break the fill checks.
std::shared_ptr<Picture> SquareOutline() {
  auto p = std::make_shared<Picture>(90, 120);
  for (int y = 20; y <= 60; ++y)
    for (int x = 20; x <= 60; ++x)
      if (x <= 21 || x >= 59 || y <= 21 || y >= 59) p->SetPixel(x, y, kBlack);
  return p;
}

// Shares one temporary folder between the asset outlines and, in the tests that open
// PreferenceStore on it, the saved work. The selected page, asset configuration and preference
// store are reached through static calls and outlive a test, so they are reset here.
class ColouringCanvasTest : public test::EngineTest {
 protected:
  ColouringCanvasTest() {
    SdlServices::Install(true);
    SelectedPage::Clear();
  }
  // Runs before `dir` is destroyed, so the asset library is pointed back at the real folders and
  // the store is closed while the temporary folder still exists. Clearing the cache keeps outlines
  // loaded from that folder out of later tests.
  ~ColouringCanvasTest() override {
    AssetLibrary::Configure(TUNAS_CONTENT_DIR, TUNAS_ASSET_DIR);
    AssetLibrary::ClearCache();
    SelectedPage::Clear();
    PreferenceStore::Close();
    SdlServices::Uninstall();
  }

  // The page has to be selected before Load, because the controller reads the selection as the
  // scene starts. The returned pointer belongs to the loaded scene, so it must be fetched again
  // after another Load. The save is checked with EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  CanvasController* OpenPage() {
    // The lines come from the asset folder's outlines, as the build makes them from the art.
    EXPECT_TRUE(PngCodec::Save(*SquareOutline(), dir / "outline/kotak.png"));
    AssetLibrary::Configure(TUNAS_CONTENT_DIR, dir.path().string());
    auto page = std::make_shared<PageConfig>();
    page->name = "kotak";
    page->thumbnailPath = "mewarna/kotak.png";
    page->outline = "kotak";
    SelectedPage::Set(page);
    Load(kCanvasScene);
    Step();
    return Find("/Canvas/Page")->GetComponent<CanvasController>();
  }
  // Screen pixels of a page pixel's centre.
  Vector2 At(float px, float py) {
    Rect r = Find("/Canvas/Page")->GetComponent<RectTransform>()->screenRect();
    // The half pixel aims at the middle of a page pixel, away from rounding at its edges: for px =
    // 40, 40.5 * 300 / 90 = 135 screen pixels from the page's left side.
    return {r.x + (px + 0.5f) * r.w / 90.f, r.y + (py + 0.5f) * r.h / 120.f};
  }
  // Each quarter of the way gets its own Step, so the canvas sees a moving pointer over several
  // frames instead of a jump from press to release.
  void Drag(Vector2 from, Vector2 to) {
    Input::FeedPointerDown(from);
    Step();
    for (int i = 1; i <= 4; ++i) {
      Input::FeedPointerMove(from + (to - from) * (i / 4.f));
      Step();
    }
    Input::FeedPointerUp(to);
    Step();
  }
  // Press and release fall in separate frames, so that neither hides the other.
  void Tap(Vector2 at) {
    Input::FeedPointerDown(at);
    Step();
    Input::FeedPointerUp(at);
    Step();
  }

  test::TempFolder dir;
};

TEST_F(ColouringCanvasTest, PaintFillUndoAndTheWorkIsKeptForThePageAndItsIcon) {
  ASSERT_TRUE(PreferenceStore::Open(dir.path().string()));
  auto* canvas = OpenPage();
  ASSERT_NE(canvas, nullptr);
  // Refers to the canvas's live picture, so later checks see each change without fetching it
  // again. It must not be used once another scene has been loaded.
  const Picture& pic = *canvas->canvas()->picture();
  ASSERT_EQ(pic.width(), 90);
  constexpr Color32 kBlue{0x33, 0x66, 0xff, 255};

  // The stroke runs along y = 90 and reaches 87..93, well clear of the square's lower line at
  // 59..60.
  Drag(At(30, 90), At(70, 90));  // below the square
  EXPECT_EQ(pic.GetPixel(50, 90), kBlue);
  EXPECT_EQ(pic.GetPixel(50, 80), kWhite);  // radius 12 x 0.25 = 3 pixels

  // The brush's name alone decides which tool the canvas applies; the next tap fills instead of
  // drawing.
  Find("/Tool")->GetComponent<LineConfig>()->brush.name = "Bucket Tool";
  canvas->SetColour("#e63946");
  Tap(At(40, 40));
  constexpr Color32 kRed{0xe6, 0x39, 0x46, 255};
  EXPECT_EQ(pic.GetPixel(40, 40), kRed);
  // A far corner of the inside, two pixels from the line's outer edge plus one: the fill has to
  // spread all the way, not just around the tap.
  EXPECT_EQ(pic.GetPixel(23, 23), kRed);
  EXPECT_EQ(pic.GetPixel(10, 10), kWhite);  // the square's line held the paint in

  std::string thumb = dir / "mewarna/kotak.png", work = dir / "mewarna/kotak_work.png";
  FileWriter::Flush();  // the worker writes them
  auto t = PngCodec::Load(thumb);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 300);
  EXPECT_EQ(t->height(), 400);
  // The thumbnail is 300 / 90 = 3.33 times the page, so 133 falls at about page pixel 40, where
  // the bucket was tapped.
  EXPECT_EQ(t->GetPixel(133, 133), kRed);

  canvas->Undo();
  EXPECT_EQ(pic.GetPixel(40, 40), kWhite);
  FileWriter::Flush();
  EXPECT_EQ(PngCodec::Load(thumb)->GetPixel(133, 133), kWhite);  // the thumbnail follows the undo
  // Undo takes back one action, the fill; the earlier stroke stays.
  EXPECT_EQ(pic.GetPixel(50, 90), kBlue);

  // Coming back to the page later shows the stroke again, over the same outline.
  Load("objects: []");
  Step();
  ASSERT_TRUE(Files::Exists(work));
  // The old controller went with its scene, so both the pointer and the picture have to be fetched
  // anew.
  canvas = OpenPage();
  EXPECT_EQ(canvas->canvas()->picture()->GetPixel(50, 90), kBlue);
  EXPECT_TRUE(canvas->canvas()->IsOutline(20, 40));
}

TEST_F(ColouringCanvasTest, TheEraserPaintsPaperAndClearingThePageIsUndoneByUndo) {
  ASSERT_TRUE(PreferenceStore::Open(dir.path().string()));
  auto* canvas = OpenPage();
  const Picture& pic = *canvas->canvas()->picture();
  auto* tool = Find("/Tool")->GetComponent<LineConfig>();
  constexpr Color32 kBlue{0x33, 0x66, 0xff, 255};
  Drag(At(30, 90), At(70, 90));
  tool->brush.name = "Bucket Tool";
  Tap(At(40, 40));
  ASSERT_EQ(pic.GetPixel(40, 40), kBlue);

  // The eraser takes the paint off, never the lines.
  tool->SelectBrush("Eraser Tool");
  // Starts left of the square and ends inside it, so the sweep crosses the line at 20..21 as well
  // as paint.
  Drag(At(15, 40), At(45, 40));
  EXPECT_EQ(pic.GetPixel(40, 40), kWhite);
  // Ten pixels below the sweep, so the fill there is untouched.
  EXPECT_EQ(pic.GetPixel(40, 50), kBlue);
  EXPECT_EQ(pic.GetPixel(21, 40), kBlack);

  canvas->ClearPage();
  EXPECT_EQ(pic.GetPixel(50, 90), kWhite);
  EXPECT_EQ(pic.GetPixel(40, 50), kWhite);
  EXPECT_EQ(pic.GetPixel(21, 40), kBlack);
  FileWriter::Flush();  // the worker writes the icon
  // Page pixel (50, 90) on the blue stroke: 50 * 3.33 is about 166 and 90 * 3.33 is 300.
  EXPECT_EQ(PngCodec::Load(dir / "mewarna/kotak.png")->GetPixel(166, 300), kWhite) << "the icon follows the clearing";
  canvas->ClearPage();  // nothing left to clear: no step to undo
  canvas->Undo();
  EXPECT_EQ(pic.GetPixel(50, 90), kBlue) << "undo brings the painting back";
  EXPECT_EQ(pic.GetPixel(40, 50), kBlue);
  // Undo returns to the moment before the clearing, so the erased band stays erased.
  EXPECT_EQ(pic.GetPixel(40, 40), kWhite);
  FileWriter::Flush();
  EXPECT_EQ(PngCodec::Load(dir / "mewarna/kotak.png")->GetPixel(166, 300), kBlue);
}

TEST_F(ColouringCanvasTest, WithoutASelectedPageTheScenesOwnPageOpensAndNothingIsWrittenInMemory) {
  Load(kCanvasScene);
  Step();
  auto* canvas = Find("/Canvas/Page")->GetComponent<CanvasController>();
  EXPECT_EQ(canvas->current().name, "kotak");
  EXPECT_EQ(canvas->canvas()->picture()->width(), CanvasController::kPageWidth);  // no outline: white page
  Tap(At(40, 40));
  // No preference store was opened here, and painting must still not log an error.
  EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(ColouringCanvasTest, APageWhoseLinesCannotBeReadOpensWhiteWithAnError) {
  auto page = std::make_shared<PageConfig>();
  page->name = "hilang";
  page->thumbnailPath = "mewarna/hilang.png";
  page->outline = "tiada_gambar";
  SelectedPage::Set(page);
  Load(kCanvasScene);
  Step();
  auto* canvas = Find("/Canvas/Page")->GetComponent<CanvasController>();
  // The selected page wins over the scene's own `kotak` even though its outline is missing.
  EXPECT_EQ(canvas->current().name, "hilang");
  EXPECT_EQ(canvas->canvas()->picture()->width(), CanvasController::kPageWidth);
  EXPECT_TRUE(Log::Contains("cannot read the lines of hilang"));
}

TEST_F(ColouringCanvasTest, ASwatchWithABadColourIsReportedAndKeepsTheColour) {
  auto* canvas = OpenPage();
  auto* line = Find("/Tool")->GetComponent<LineConfig>();
  Color32 before = line->colour;
  // Covers an empty text, a name without #, five digits, seven digits, and six characters that are
  // not hexadecimal.
  for (const char* bad : {"", "red", "#12345", "#1234567", "#zzzzzz"}) {
    Log::Clear();
    canvas->SetColour(bad);
    EXPECT_EQ(line->colour, before) << bad;
    EXPECT_FALSE(Log::Errors().empty()) << bad;
  }
}

TEST_F(ColouringCanvasTest, OpeningAMenuRemembersItForTheWayBack) {
  Load("objects: [ { name: M, components: { SetColoringMenu: {} } } ]", "menu menulis");
  Step();
  // The stored value is the scene name passed to Load above.
  EXPECT_EQ(PreferenceStore::GetString("Current Coloring Menu"), "menu menulis");
}

TEST_F(ColouringCanvasTest, LineSizeButtonSetsTheScaleOrReportsItsMissingLineConfig) {
  Load(R"(
objects:
  - name: Tool
    components: { LineConfig: {} }
  - name: Big
    components: { ChangeScaleOnClickController: { LineConfig: /Tool, size: 2.5 } }
  - name: Broken
    components: { ChangeScaleOnClickController: { size: 3 } }
)");
  Step();
  EXPECT_TRUE(Log::Contains("LineConfig must be provided"));
  PointerEventData click;
  // The broken button is clicked first, while the scale is still its default 1, so a stray change
  // to 3 would show.
  Find("/Broken")->GetComponent<ChangeScaleOnClickController>()->OnPointerClick(click);
  EXPECT_EQ(Find("/Tool")->GetComponent<LineConfig>()->scale, 1.f);
  Find("/Big")->GetComponent<ChangeScaleOnClickController>()->OnPointerClick(click);
  EXPECT_EQ(Find("/Tool")->GetComponent<LineConfig>()->scale, 2.5f);
  EXPECT_TRUE(Log::Contains("Scale size = 2.5"));
}

TEST_F(ColouringCanvasTest, BrushSwitchKeepsAChosenBucketOrInkAndOtherwiseTakesItsBrush) {
  struct Case {
    // The stored tool name decides, not the brush in LineConfig: the scene starts with Crayon in
    // each case, yet a stored Ink or Bucket blocks the switch.
    const char* stored;
    bool switches;
  } cases[] = {{"Ink Tool", false}, {"Bucket Tool", false}, {"", true}, {"Crayon", true}};
  for (const Case& c : cases) {
    PreferenceStore::SetString("Tool", c.stored);
    Load(R"(
objects:
  - name: Tool
    components: { LineConfig: { brush: { name: Crayon } } }
  - name: Marker
    components:
      Toggle: { isOn: false }
      ToolsBrushBucketSwitch: { LineConfig: /Tool, brush: { name: Marker }, toggle: /Marker }
)");
    Step();
    PointerEventData click;
    Find("/Marker")->GetComponent<ToolsBrushBucketSwitch>()->OnPointerClick(click);
    // Brush, toggle and stored name have to change together or not at all; a partial switch would
    // show a tool that is not in use.
    EXPECT_EQ(Find("/Tool")->GetComponent<LineConfig>()->brush.name, c.switches ? "Marker" : "Crayon") << c.stored;
    EXPECT_EQ(Find("/Marker")->GetComponent<Toggle>()->isOn, c.switches) << c.stored;
    EXPECT_EQ(PreferenceStore::GetString("Tool"), c.switches ? "Marker" : c.stored) << c.stored;
  }
}

}  // namespace
}  // namespace tunas
