// The real home screen from its scene file: the menu speaks and slides its panels in and out.
#include <gtest/gtest.h>

#include "platform/audio/SilentAudio.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// Drives the installed home scene by feeding pointer and key input at real screen positions, then
// checks three results: which voices the silent audio recorded, which panels are active and which
// scene is current. Tap looks up an object's rectangle and hands its centre to TapAt, which spends
// two frames per tap. The audio record is shared by all tests, so the fixture clears it, and the
// tests that reload home clear it again before each row.
class HomeScreenTest : public EngineTest {
 protected:
  HomeScreenTest() {
    std::string error;
    if (!SceneLoader::Install(*engine, error)) ADD_FAILURE() << error;
    SilentAudio::Get().Clear();
  }
  // A finger down on the object's centre in one frame and up in the next.
  void Tap(const std::string& path) {
    GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    // The rectangle is read at the moment of the tap, so a target on a moving panel is hit where
    // it is now, not where it will come to rest.
    Rect r = o->GetComponent<RectTransform>()->screenRect();
    TapAt({r.x + r.w / 2, r.y + r.h / 2});
  }
  // Press and release need a frame each: fed together before one Step, they would not be seen as
  // separate states of the finger.
  void TapAt(Vector2 at) {
    Input::FeedPointerDown(at);
    Step();
    Input::FeedPointerUp(at);
    Step();
  }
  float PanelY(const std::string& path) { return Find(path)->transform().localPosition.y; }
};

TEST_F(HomeScreenTest, EachMenuButtonSaysItsNameAndSlidesItsPanelInAndOut) {
  ASSERT_TRUE(engine->LoadNow("home"));
  RunFor(0.5);
  const struct {
    const char* button;
    const char* voice;
    const char* panel;
  } menu[] = {{"/Canvas/Menu/BtnBelajar", "menu_belajar", "/Canvas/PanelBelajar"},
              {"/Canvas/Menu/BtnKuiz", "intro_kuiz", "/Canvas/PanelKuiz"},
              {"/Canvas/Menu/BtnPermainan", "menu_permainan", "/Canvas/PanelPermainan"}};
  // Home is loaded once for all three rows, so each pass must leave its panel closed or the next
  // menu button would be covered. The audio record is not cleared between rows; counts of one
  // still hold because each row has its own voice.
  for (const auto& m : menu) {
    SCOPED_TRACE(m.button);
    EXPECT_FALSE(Find(m.panel)->activeSelf());
    Tap(m.button);
    EXPECT_EQ(SilentAudio::Get().PlaysOf(m.voice).size(), 1u);
    EXPECT_TRUE(Find(m.panel)->activeSelf());
    // Tap has already run two frames, so the slide has begun but the panel is still more than 100
    // units below its resting place at 0.
    EXPECT_LT(PanelY(m.panel), -100);  // still rising
    RunFor(0.6);
    EXPECT_NEAR(PanelY(m.panel), 0, 0.5);
    // The panel's shade covers the menu: a tap on it reaches nothing below.
    TapAt({60, 660});
    // Still one play: had the tap gone through the shade to a menu button, its voice could have
    // been counted again.
    EXPECT_EQ(SilentAudio::Get().PlaysOf(m.voice).size(), 1u);

    Tap(std::string(m.panel) + "/Card/BtnClose");
    // The panel has to stay active during the slide out, since an inactive one would vanish at
    // once; it is switched off only when the move is over, within the next 0.5 s.
    EXPECT_TRUE(Find(m.panel)->activeSelf());  // sliding away
    RunFor(0.5);
    EXPECT_FALSE(Find(m.panel)->activeSelf());
  }
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "home");
}

TEST_F(HomeScreenTest, TheShopAndParentsButtonsSayTheirNameAndOpenTheirScreen) {
  const struct {
    const char* button;
    const char* voice;
    const char* scene;
  } buttons[] = {{"/Canvas/Menu/BtnKedai", "menu_kedai", "kedai"},
                 {"/Canvas/Menu/BtnMewarna", "menu_mewarna", "menu mewarna"},
                 {"/Canvas/Menu/BtnMenulis", "menu_menulis", "menu menulis"},
                 {"/Canvas/BtnIbuBapa", "menu_tentang", "tentang"},
                 {"/Canvas/BtnSettings", "menu_tetapan", "tetapan"}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.scene);
    SilentAudio::Get().Clear();
    // The previous row ended on another screen, so home is opened again before each button.
    ASSERT_TRUE(engine->LoadNow("home"));
    RunFor(0.3);
    Tap(b.button);
    EXPECT_EQ(SilentAudio::Get().PlaysOf(b.voice).size(), 1u);
    RunFor(0.7);  // its name is heard before the screen changes
    EXPECT_EQ(SceneManager::GetActiveScene().name(), b.scene);
  }
}

TEST_F(HomeScreenTest, EachPanelOpensItsScreensAndEachLeadsBackHome) {
  const struct {
    const char* menu;
    const char* panel;
    const char* button;
    const char* scene;
    const char* opening;  // the voice the screen opens with
    // Rows with five values use this default; the two collecting games name a sixth because their
    // back button sits under another parent.
    const char* back = "/Canvas/BtnBack";
  } screens[] = {
      {"BtnBelajar", "PanelBelajar", "BtnHuruf", "belajar huruf", "intro_belajar_huruf"},
      {"BtnBelajar", "PanelBelajar", "BtnNombor", "belajar nombor", "intro_belajar_nombor"},
      {"BtnBelajar", "PanelBelajar", "BtnWarna", "belajar warna", "intro_belajar_warna"},
      {"BtnKuiz", "PanelKuiz", "BtnSiapaSaya", "kuiz siapa saya", "soalan_siapa_saya"},
      {"BtnKuiz", "PanelKuiz", "BtnHurufKecil", "kuiz huruf kecil", "soalan_huruf_kecil"},
      {"BtnKuiz", "PanelKuiz", "BtnHurufBesar", "kuiz huruf besar", "soalan_huruf_besar"},
      {"BtnKuiz", "PanelKuiz", "BtnPadanWarna", "kuiz padan warna", "soalan_padan_warna"},
      {"BtnKuiz", "PanelKuiz", "BtnSebelum", "kuiz huruf sebelum", "soalan_huruf_sebelum"},
      {"BtnKuiz", "PanelKuiz", "BtnSelepas", "kuiz huruf selepas", "soalan_huruf_selepas"},
      {"BtnPermainan", "PanelPermainan", "BtnPadankan", "padankan huruf", "intro_padankan_huruf"},
      {"BtnPermainan", "PanelPermainan", "BtnBelon", "pecahkan belon", "intro_pecahkan_belon"},
      {"BtnPermainan", "PanelPermainan", "BtnIkan", "tangkap ikan", "intro_tangkap_ikan"},
      {"BtnPermainan", "PanelPermainan", "BtnKumpulHuruf", "mini game kumpul huruf", "intro_kumpul_huruf", "/Canvas/Atas/BtnBack"},
      {"BtnPermainan", "PanelPermainan", "BtnKumpulNombor", "mini game kumpul nombor", "intro_kumpul_nombor", "/Canvas/Atas/BtnBack"},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.scene);
    SilentAudio::Get().Clear();
    ASSERT_TRUE(engine->LoadNow("home"));
    RunFor(0.3);
    Tap(std::string("/Canvas/Menu/") + s.menu);
    // Lets the panel finish its slide before a button on it is tapped; the first test shows that
    // 0.6 s is enough.
    RunFor(0.6);
    Tap(std::string("/Canvas/") + s.panel + "/Card/Items/" + s.button);
    // The two frames of the tap are enough for the change of scene: no further wait is needed
    // here, unlike the menu buttons that speak first.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), s.scene);
    RunFor(3.0);  // the letters before and after are laid out before their question is asked
    // At least one play rather than exactly one, because a screen may repeat its opening voice
    // within the 3 s.
    EXPECT_GE(SilentAudio::Get().PlaysOf(s.opening).size(), 1u);
    Tap(s.back);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "home");
    // Opens the screen a second time, directly, because the back button has already left it and
    // the Escape key needs its own check.
    ASSERT_TRUE(engine->LoadNow(s.scene));
    PressKey(Key::Escape);  // the back key leads home too
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "home");
  }
}

}  // namespace
}  // namespace tunas::test
