// Start-up, the back key, fixed destinations and the clean-up components.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/colouring/SelectedPage.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/PointerEventData.h"
#include "shell/AnimationActions.h"
#include "shell/Destroyer.h"
#include "shell/OpenSceneOnClickController.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

namespace tunas::test {
namespace {

using ::testing::ElementsAre;

class NavigationTest : public EngineTest {
 protected:
  NavigationTest() {
    Probe::Register();
    Probe::journal().clear();
    UseAppScenes();
  }
  void UseAppScenes() {
    // "home" and "Home" are both listed because different components load each of them; comparing
    // the active name shows which one was opened.
    UseScenes({{"preloader", "objects: [ { name: M, components: { PreLoaderManager: { delay: 1.5 } } } ]"},
               {"home", "objects: [ { name: H } ]"},
               {"menu mewarna", "objects: [ { name: Menu } ]"},
               {"Home", "objects: [ { name: BigH } ]"},
               {"Scene1", "objects: []"},
               {"Scene2", "objects: []"},
               {"game", R"(
objects:
  - name: Back
    components: { BackButton: { sceneNameToLoad: home } }
)"}});
  }
  std::string Active() { return SceneManager::GetActiveScene().name(); }
};

TEST_F(NavigationTest, ThePreloaderOpensHomeAfterItsDelay) {
  engine->LoadNow("preloader");
  // 1.45 s and then 0.1 s more bracket the 1.5 s delay from both sides.
  RunFor(1.45);
  EXPECT_EQ(Active(), "preloader");
  RunFor(0.1);
  EXPECT_EQ(Active(), "home");
}

TEST_F(NavigationTest, TheBackKeyGoesWhereItsFlagsSay) {
  // The rows show precedence: quitApplication wins over previousePage, which wins over
  // sceneNameToLoad.
  struct Case {
    const char* fields;
    const char* scene;  // after the key; nullptr: quit
  } cases[] = {
      {"{ sceneNameToLoad: home }", "home"},
      {"{ sceneNameToLoad: home, previousePage: true }", "menu mewarna"},
      {"{ sceneNameToLoad: home, previousePage: true, quitApplication: true }", nullptr},
      {"{ quitApplication: true }", nullptr},
  };
  // With previousePage set, the destination comes from this stored name rather than from the
  // component's own field.
  PreferenceStore::SetString("Current Coloring Menu", "menu mewarna");
  for (auto& c : cases) {
    // The old engine is destroyed before the new one is made, so the two never exist side by side.
    engine.reset();  // a fresh engine: the last case quit the game
    engine = std::make_unique<Engine>();
    InstallSystems(*engine);
    UseAppScenes();
    Load(std::string("objects: [ { name: Back, components: { BackButton: ") + c.fields + " } } ]", "game");
    Step(3);
    EXPECT_EQ(Active(), "game") << c.fields;  // nothing without the key
    PressKey(Key::Escape);
    Step();
    if (c.scene) {
      EXPECT_EQ(Active(), c.scene) << c.fields;
      EXPECT_FALSE(Application::quitRequested()) << c.fields;
    } else {
      EXPECT_TRUE(Application::quitRequested()) << c.fields;
    }
  }
}

TEST_F(NavigationTest, EventsLoadTheirFixedScenesAndTheOpenerClearsTheSelectedPage) {
  Load(R"(
objects:
  - name: E
    components: { Events: {}, OpenSceneOnClickController: { SceneName: home } }
)");
  // The operations are looked up by name and argument kind in the registry, the way a scene file
  // binding names them, instead of being called on the class.
  const ComponentType* events = Registry::Get().FindComponent("Events");
  Component* e = events->FindOn(*Find("/E"));
  Argument sender;
  sender.kind = ArgKind::Object;
  for (auto [op, scene] : {std::pair{"LoadPicturesWorld", "Scene1"}, {"LoadWordsWorld", "Scene2"}, {"LoadHome", "Home"}}) {
    events->FindOperation(op, ArgKind::Object)->call(*e, sender);
    Step();
    EXPECT_EQ(Active(), scene);
    // The operation replaced the scene and destroyed E, so the scene is put back and the component
    // pointer fetched again before the next round.
    Load("objects: [ { name: E, components: { Events: {}, OpenSceneOnClickController: { SceneName: home } } } ]");
    e = events->FindOn(*Find("/E"));
  }
  auto page = std::make_shared<PageConfig>();
  page->name = "kupu-kupu";
  page->thumbnailPath = "x.png";
  SelectedPage::Set(page);
  PointerEventData click;
  // The click clears the selected page at once, while the new scene becomes active only with the
  // next frame.
  Find("/E")->GetComponent<OpenSceneOnClickController>()->OnPointerClick(click);
  EXPECT_EQ(SelectedPage::Get(), nullptr);
  Step();
  EXPECT_EQ(Active(), "home");
}

TEST_F(NavigationTest, DestroyerWaitsPointThreeSecondsOrWhatItIsGiven) {
  // The value -1 selects the form without an argument, whose wait is 0.3 s; 2.5 is passed on as
  // given.
  for (float wait : {-1.0f, 2.5f}) {
    Load("objects: [ { name: D, components: { Destroyer: {} } } ]");
    Ref<GameObject> d = Find("/D");
    float expected = wait < 0 ? 0.3f : wait;
    if (wait < 0)
      d->GetComponent<Destroyer>()->DestroyerItselfAfterFewSecond();
    else
      d->GetComponent<Destroyer>()->DestroyerItselfAfterFewSecond(wait);
    float t0 = Time::time();
    while (d && Time::time() - t0 < 5) Step();
    EXPECT_NEAR(Time::time() - t0, expected, kStep + 1e-4) << wait;
  }
}

TEST_F(NavigationTest, AnimationActionsRunEveryEntryWithTheNameInOrder) {
  Load(R"(
objects:
  - name: Owl
    components:
      AnimationActions:
        events:
          - { name: wave, actionEvent: [ { target: /P, call: Probe.Take, arg: first } ] }
          - { name: hop, actionEvent: [ { target: /P, call: Probe.Take, arg: hop } ] }
          - { name: wave }
          - { name: wave, actionEvent: [ { target: /P, call: Probe.Take, arg: second } ] }
  - { name: P, components: { Probe: { label: p } } }
)");
  Probe::journal().clear();
  auto* actions = Find("/Owl")->GetComponent<AnimationActions>();
  actions->InvokeAnimationAction("wave");
  // Names are matched by case: "Wave" runs nothing, so the journal holds only the two entries of
  // the first call.
  actions->InvokeAnimationAction("Wave");
  // The third entry has the right name but no actions, and does not stop the one after it from
  // running.
  EXPECT_THAT(Probe::journal(), ElementsAre("p.text first", "p.text second"));
}

}  // namespace
}  // namespace tunas::test
