// The real home screen from its scene file: the menu speaks and slides its panels in and out.
#include <gtest/gtest.h>

#include "platform/audio/SilentAudio.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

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
    Rect r = o->GetComponent<RectTransform>()->screenRect();
    Vector2 at{r.x + r.w / 2, r.y + r.h / 2};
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
              {"/Canvas/Menu/BtnKuiz", "menu_kuiz", "/Canvas/PanelKuiz"},
              {"/Canvas/Menu/BtnPermainan", "menu_permainan", "/Canvas/PanelPermainan"}};
  for (const auto& m : menu) {
    SCOPED_TRACE(m.button);
    EXPECT_FALSE(Find(m.panel)->activeSelf());
    Tap(m.button);
    EXPECT_EQ(SilentAudio::Get().PlaysOf(m.voice).size(), 1u);
    EXPECT_TRUE(Find(m.panel)->activeSelf());
    EXPECT_LT(PanelY(m.panel), -100);  // still rising
    RunFor(0.6);
    EXPECT_NEAR(PanelY(m.panel), 0, 0.5);
    // The panel covers the menu: a tap there reaches the panel, not the button below it.
    Tap(m.button);
    EXPECT_EQ(SilentAudio::Get().PlaysOf(m.voice).size(), 1u);

    Tap(std::string(m.panel) + "/Card/BtnClose");
    EXPECT_TRUE(Find(m.panel)->activeSelf());  // sliding away
    RunFor(0.5);
    EXPECT_FALSE(Find(m.panel)->activeSelf());
  }
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "home");
}

}  // namespace
}  // namespace tunas::test
