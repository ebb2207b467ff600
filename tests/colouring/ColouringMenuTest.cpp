// The books' menus and canvas controls: page icons with earlier work, the page they open, the
// bucket's sound, the tool toggles' look and the full-screen switch.
#include <gtest/gtest.h>

#include "colouring/BookMenuPages.h"
#include "colouring/DisableToggleGraphicThenOn.h"
#include "colouring/IconMenulisButtonController.h"
#include "colouring/IconMewarnaButtonController.h"
#include "platform/audio/SilentAudio.h"
#include "platform/colouring/LineConfig.h"
#include "platform/colouring/PaintCanvas.h"
#include "platform/colouring/SelectedPage.h"
#include "platform/sdl/SdlServices.h"
#include "platform/services/Files.h"
#include "platform/world/PngCodec.h"
#include "platform/services/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VectorImage.h"
#include "platform/world/Picture.h"
#include "platform/world/VectorPicture.h"
#include "tests/services/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// Ikan (a colouring page), and two writing pages, A (never written on) and B.
constexpr const char* kMenus = R"(
objects:
  - name: Canvas
    components: { Canvas: {}, CanvasScaler: {} }
    children:
      - name: Ikan
        rect: { sizeDelta: [150, 200], anchoredPosition: [-300, 0] }
        components:
          Image: {}
          Button: {}
          IconMewarnaButtonController: { Page: { name: ikan, thumbnailPath: mewarna/ikan.png, icon: art:star } }
        children: [ { name: Icon, rect: { sizeDelta: [150, 200] }, components: { VectorImage: { raycastTarget: false } } } ]
      - name: A
        rect: { sizeDelta: [150, 200] }
        components:
          Image: {}
          Button: {}
          IconMenulisButtonController:
            Page: { name: huruf a, blank: true, thumbnailPath: menulis/a.png }
            tex2d: art:star
            flagShowTex2d: true
        children: [ { name: Icon, rect: { sizeDelta: [150, 200] }, components: { VectorImage: { enabled: false } } } ]
      - name: B
        rect: { sizeDelta: [150, 200], anchoredPosition: [300, 0] }
        components:
          Image: {}
          Button: {}
          IconMenulisButtonController:
            Page: { name: huruf b, blank: true, thumbnailPath: menulis/b.png }
            tex2d: art:star
            flagShowTex2d: true
        children: [ { name: Icon, rect: { sizeDelta: [150, 200] }, components: { VectorImage: { enabled: false } } } ]
)";

// Gives each test a temporary folder for earlier work and starts it with no selected page and an
// empty sound record. Thumbnail paths in the scenes are relative, and tests that need saved work
// open PreferenceStore on this folder before they load a menu.
class ColouringMenuTest : public EngineTest {
 protected:
  ColouringMenuTest() {
    SdlServices::Install(true);
    SelectedPage::Clear();
    // The sound record is shared by the whole process, so sounds from an earlier test would upset
    // the play counts.
    SilentAudio::Get().Clear();
  }
  // The body runs before `dir` is destroyed, so the preference store is closed while its folder
  // still exists. Screen is reset last, so that no screen handler from this test stays installed
  // for the next.
  ~ColouringMenuTest() override {
    SelectedPage::Clear();
    PreferenceStore::Close();
    SdlServices::Uninstall();
    Screen::Install(nullptr);
  }
  // Stands in for earlier work on a page. The canvas has no outline, so a fill from one corner
  // colours all of it, and the saved thumbnail can be checked at any pixel. A failed ASSERT leaves
  // this helper only; the calling test goes on.
  void Paint(const std::string& relative, Color32 colour) {
    PaintCanvas canvas(90, 120);
    canvas.Fill(5, 5, colour);
    ASSERT_TRUE(canvas.Save("", dir / relative));
  }
  // Null when the page's button has no earlier work to show, so tests check it before reading
  // pixels.
  std::shared_ptr<Picture> Thumb(const std::string& path) { return Find(path)->GetComponent<Image>()->sprite; }
  VectorImage* Icon(const std::string& path) { return Find(path + "/Icon")->GetComponent<VectorImage>(); }

  TempFolder dir;
};

TEST_F(ColouringMenuTest, IconsShowEarlierWorkAndThePagesOwnPicture) {
  ASSERT_TRUE(PreferenceStore::Open(dir.path().string()));
  // Both thumbnails have to be on disk before Load, because the icon controllers look for them as
  // the menu starts. Page A gets none on purpose.
  Paint("mewarna/ikan.png", Color32{255, 0, 0, 255});
  Paint("menulis/b.png", Color32{0, 0, 255, 255});
  Load(kMenus, "menu mewarna");
  Step();
  ASSERT_TRUE(Thumb("/Canvas/Ikan"));
  EXPECT_EQ(Thumb("/Canvas/Ikan")->width(), 300);
  // The middle of the 300 x 400 thumbnail, made from a 90 x 120 canvas.
  EXPECT_EQ(Thumb("/Canvas/Ikan")->GetPixel(150, 200), (Color32{255, 0, 0, 255}));
  ASSERT_TRUE(Icon("/Canvas/Ikan")->sprite);  // the outline's icon over the work
  EXPECT_EQ(Icon("/Canvas/Ikan")->sprite->label().find("star") != std::string::npos, true);
  // A writing page never written on shows its letter; one written on shows the work alone.
  EXPECT_FALSE(Thumb("/Canvas/A"));
  // The scene starts the icons of A and B disabled, so this one was switched on by its controller,
  // while B's must stay off.
  EXPECT_TRUE(Icon("/Canvas/A")->enabled());
  EXPECT_TRUE(Icon("/Canvas/A")->sprite);
  ASSERT_TRUE(Thumb("/Canvas/B"));
  EXPECT_FALSE(Icon("/Canvas/B")->enabled());
}

TEST_F(ColouringMenuTest, ANeverPaintedOrDamagedThumbnailLeavesTheDefaultPicture) {
  ASSERT_TRUE(PreferenceStore::Open(dir.path().string()));
  // Starts with the first bytes of a PNG but holds no image, so the file exists and still cannot
  // be decoded. It has to be treated like a missing one, without leaving the card empty.
  ASSERT_TRUE(Files::WriteAtomic(dir / "menulis/b.png", std::string("\x89PNG broken")));
  Load(kMenus);
  Step();
  // This page has no file at all, which is the other half of the case.
  EXPECT_FALSE(Thumb("/Canvas/Ikan"));
  EXPECT_TRUE(Icon("/Canvas/Ikan")->sprite);
  EXPECT_FALSE(Thumb("/Canvas/B"));
  EXPECT_TRUE(Icon("/Canvas/B")->enabled());  // as if never written on
}

// The kind of controller chooses the book: the colouring icon opens `buku mewarna` and the writing
// icon opens `buku menulis`. Both also have to leave their page in SelectedPage, which is how the
// canvas learns what to open.
TEST_F(ColouringMenuTest, AnIconOpensItsPageInItsBook) {
  // The first entry spells out std::tuple to fix the element type, so the second can be a plain
  // braced list.
  for (auto [icon, book, page] : {std::tuple{"/Canvas/Ikan", "buku mewarna", "ikan"}, {"/Canvas/A", "buku menulis", "huruf a"}}) {
    // Registers the scenes by name for each round, since clicking an icon loads its book's scene
    // by that name.
    UseScenes({{"menu", kMenus}, {"buku mewarna", "objects: []"}, {"buku menulis", "objects: []"}});
    Load(kMenus, "menu");
    Step();
    Find(icon)->GetComponent<Button>()->onClick.Invoke();
    // The scene change takes effect during a frame, so the active scene is checked only after this
    // Step.
    Step();
    EXPECT_EQ(engine->activeScene().name(), book);
    ASSERT_TRUE(SelectedPage::Get());
    EXPECT_EQ(SelectedPage::Get()->name, page);
  }
}

// Two pages of cards, the second hidden: the scene's first page shows unless the page last opened
// is on another one; a tab shows its page alone.
constexpr const char* kPagedMenu = R"(
objects:
  - name: M
    components: { BookMenuPages: { pages: [/Besar, /Kecil] } }
  - name: Besar
    children: [ { name: A, components: { IconMenulisButtonController: { Page: { name: huruf a } } } } ]
  - name: Kecil
    active: false
    children: [ { name: a, components: { IconMenulisButtonController: { Page: { name: huruf kecil a } } } } ]
)";

TEST_F(ColouringMenuTest, APagedMenuOpensOnThePageOfTheCardLastOpened) {
  // Cards are matched by page name. `huruf kecil a` belongs to the second page, which starts
  // inactive, so the menu has to look into hidden pages too. `huruf z` is on no card and must fall
  // back to the first page.
  for (auto [opened, kecil] : {std::pair{"", false}, {"huruf a", false}, {"huruf kecil a", true}, {"huruf z", false}}) {
    if (*opened) {
      auto page = std::make_shared<PageConfig>();
      page->name = opened;
      // Set before Load, because the menu chooses its page as it starts.
      SelectedPage::Set(page);
    } else {
      SelectedPage::Clear();
    }
    // Loading anew in each round puts the first page back on and the second off, so a result
    // cannot carry over from the round before.
    Load(kPagedMenu);
    Step();
    EXPECT_EQ(Find("/Kecil")->activeSelf(), kecil) << opened;
    EXPECT_EQ(Find("/Besar")->activeSelf(), !kecil) << opened;
  }
  Find("/M")->GetComponent<BookMenuPages>()->Show(Find("/Besar"));
  EXPECT_TRUE(Find("/Besar")->activeSelf());
  EXPECT_FALSE(Find("/Kecil")->activeSelf());
}

// The canvas fills the screen's middle; a tool button sits in the top-left corner over it.
constexpr const char* kCanvas = R"(
objects:
  - name: Tool
    components: { LineConfig: { brush: { name: Bucket Tool } } }
  - name: Sound
    components:
      PlayAudio: {}
      MewarnaMenulisAudio: { LineConfig: /Tool, flagPlayAudio: true, clip: [sfx:bucket_splash] }
  - name: Canvas
    components: { Canvas: {}, CanvasScaler: {}, EventSystem: {} }
    children:
      - name: Page
        rect: { sizeDelta: [600, 700] }
        components: { Image: {}, CanvasController: { LineConfig: /Tool } }
      - name: Marker
        rect: { anchorMin: [0, 1], anchorMax: [0, 1], sizeDelta: [120, 120], anchoredPosition: [60, -60] }
        components: { Image: {}, Toggle: { isOn: false, graphic: /Canvas/Marker/Plain }, DisableToggleGraphicThenOn: {} }
        children: [ { name: Plain, rect: { sizeDelta: [120, 120] }, components: { Image: { raycastTarget: false } } } ]
)";

TEST_F(ColouringMenuTest, TheBucketSoundsOncePerMousePressOnTheCanvasOnly) {
  Load(kCanvas);
  Step();
  // Counts every sound since the fixture was built, so the expected numbers below add up: a press
  // that must stay silent repeats the previous count.
  auto plays = [] { return SilentAudio::Get().record().size(); };
  // Moves the pointer first, so that the press is judged at its own position and not where the
  // last one ended. The button stays down for six frames, which would give six sounds if the
  // bucket sounded while held instead of when pressed.
  auto press = [&](Vector2 at) {
    Input::FeedPointerMove(at);
    Input::FeedPointerDown(at);
    Step();
    Step(5);  // held: no more sounds
    Input::FeedPointerUp(at);
    Step();
  };
  press({640, 360});
  EXPECT_EQ(plays(), 1u);
  EXPECT_EQ(SilentAudio::Get().record().back().clip, "bucket_splash");
  press({640, 360});
  EXPECT_EQ(plays(), 2u);
  // The page is 600 wide around the middle, so it reaches 300 pixels to either side; this press
  // lands on the button in the corner, outside it.
  press({60, 60});  // the tool button
  EXPECT_EQ(plays(), 2u);
  // The same spot that sounded for the mouse: a touch must not add a sound.
  Input::FeedTouch(1, {640, 360}, TouchPhase::Began);
  Step();
  Input::FeedTouch(1, {640, 360}, TouchPhase::Ended);
  Step();
  EXPECT_EQ(plays(), 2u);
  // With another tool the same mouse press stays silent, so the brush's name is read at the time
  // of the press.
  Find("/Tool")->GetComponent<LineConfig>()->brush.name = "Ink Tool";
  press({640, 360});
  EXPECT_EQ(plays(), 2u);
}

TEST_F(ColouringMenuTest, AToolsPlainLookShowsOnlyWhileItIsOff) {
  Load(kCanvas);
  Step();
  auto* toggle = Find("/Canvas/Marker")->GetComponent<Toggle>();
  GameObject* plain = Find("/Canvas/Marker/Plain");
  // Goes through both directions, because the toggle starts off and a look that reacted only to
  // switching on would pass with one change.
  for (bool on : {true, false, true}) {
    toggle->SetIsOn(on);
    // No Step in between: the look has to follow within the toggle's own event.
    EXPECT_EQ(plain->activeSelf(), !on) << on;
  }
}

// The look listens to the toggle's event: it stays quiet while disabled, and once it is destroyed
// the toggle's next change must not reach it (it used to run the freed component).
TEST_F(ColouringMenuTest, AToolsLookNoLongerListensOnceDisabledOrDestroyed) {
  Load(kCanvas);
  Step();
  GameObject* marker = Find("/Canvas/Marker");
  auto* toggle = marker->GetComponent<Toggle>();
  auto* look = marker->GetComponent<DisableToggleGraphicThenOn>();
  GameObject* plain = Find("/Canvas/Marker/Plain");
  look->SetEnabled(false);
  toggle->SetIsOn(true);
  // The toggle is on now, and a listening look would have hidden the plain picture.
  EXPECT_TRUE(plain->activeSelf());
  look->SetEnabled(true);
  // The toggle was left on, so it goes off first; switching on again is then a real change that
  // the enabled look has to hear.
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  EXPECT_FALSE(plain->activeSelf());
  Object::Destroy(look);
  // Lets the destruction finish before the toggle changes again.
  Step();
  toggle->SetIsOn(false);
  // Switching off would make a living look show the plain picture, so staying hidden proves that
  // nothing listens any more.
  EXPECT_FALSE(plain->activeSelf());
}

TEST_F(ColouringMenuTest, FullScreenButtonPressedTwiceReturnsToTheStartingMode) {
  Load("objects: [ { name: F, components: { Button: {}, FullScreenButtonController: {} } } ]");
  Step();
  // The starting mode is read, not assumed, so the test holds whether the platform begins in a
  // window or in full screen.
  bool start = Screen::fullScreen();
  auto& click = Find("/F")->GetComponent<Button>()->onClick;
  click.Invoke();
  // Checked between the clicks, since a button that did nothing would also end in the starting
  // mode.
  EXPECT_EQ(Screen::fullScreen(), !start);
  click.Invoke();
  EXPECT_EQ(Screen::fullScreen(), start);
}

}  // namespace
}  // namespace tunas::test
