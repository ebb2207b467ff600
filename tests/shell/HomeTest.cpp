// The home screen's greeting and goodbye, and LoadScene's operations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "shell/LoadScene.h"
#include "shell/MainManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

namespace tunas::test {
namespace {

// Checks MainManager's timed voices and quitting, and LoadScene's immediate, delayed and
// restarting loads, against small scenes written inline. Clip builds sound descriptions with a
// length but no audio data, which is enough for SilentAudio to record start, stop and volume.
// OpenHome and OpenA load a scene and return its component; that pointer is good only until the
// next load, so tests fetch it again after a scene change. Stored preferences, the audio record
// and the probe journal outlive a single scene, so tests set or clear them before relying on them.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->length = seconds;
  clip->frequency = 22050;
  clip->channels = 1;
  clip->samples = static_cast<std::int64_t>(seconds * 22050);
  return clip;
}

class HomeTest : public EngineTest {
 protected:
  HomeTest() {
    Probe::Register();
    Probe::journal().clear();
    SilentAudio::Get().Clear();
    // The order matters: it gives the build indices, so home is 0 and a is 1, which the load by
    // index relies on.
    UseScenes({{"home", "objects: [ { name: Main, components: { AudioSource: {}, MainManager: {}, Probe: { label: home } } } ]"},
               {"a", "objects: [ { name: Nav, components: { LoadScene: { delayTime: 0.5 }, Probe: { label: a } } } ]"},
               {"b", "objects: [ { name: B } ]"},
               {"c", "objects: [ { name: C } ]"}});
  }
  // Opens home with its clips set from code, as the scene file would.
  MainManager* OpenHome() {
    engine->LoadNow("home");
    auto* main = Find("/Main")->GetComponent<MainManager>();
    // Set after the load but before any frame runs, in time for the greeting that starts a tenth
    // of a second later.
    main->clipHello = {Clip("hai", 0.8f)};
    main->clipJumpaLagi = Clip("jumpa_lagi", 1.2f);
    return main;
  }
  LoadScene* OpenA() {
    engine->LoadNow("a");
    return LoadScene::Instance();
  }
  std::string Active() { return SceneManager::GetActiveScene().name(); }
};

TEST_F(HomeTest, TheGreetingPlaysATenthOfASecondInAtTheVolumeStoredThen) {
  // Each value is stored before home opens. With the key deleted the greeting still plays, but at
  // volume 0; with 0.6 stored it plays at 0.6.
  for (float stored : {-1.0f, 0.6f}) {  // -1: absent
    SilentAudio::Get().Clear();
    if (stored < 0)
      PreferenceStore::DeleteKey("Sfx Volume");
    else
      PreferenceStore::SetFloat("Sfx Volume", stored);
    OpenHome();
    float opened = Time::time();
    RunFor(0.5);
    auto plays = SilentAudio::Get().PlaysOf("hai");
    ASSERT_EQ(plays.size(), 1u);
    // The wait ends on a frame, not at an exact time, so the start is expected one step after 0.1
    // s, give or take another step.
    EXPECT_NEAR(plays[0]->start - opened, 0.1f + kStep, kStep + 1e-4);
    EXPECT_FLOAT_EQ(plays[0]->volume, stored < 0 ? 0.0f : stored);
  }
}

TEST_F(HomeTest, TwoBackPressesRestartTheGoodbyeAndQuitOneAndAHalfSecondsAfterTheFirst) {
  PreferenceStore::SetFloat("Sfx Volume", 1.0f);
  OpenHome();
  RunFor(0.5);
  PressKey(Key::Escape);
  float first = Time::time();
  // Shorter than the 1.2 s goodbye, so the second press interrupts a clip that is still playing.
  RunFor(0.7);
  PressKey(Key::Escape);
  float second = Time::time();
  while (!Application::quitRequested() && Time::time() - first < 5) Step();
  EXPECT_TRUE(Application::quitRequested());
  // The second press does not restart the countdown: quitting comes 1.5 s after the first press,
  // not at 0.7 + 1.5 = 2.2 s.
  EXPECT_NEAR(Time::time() - first, 1.5f, 2 * kStep);
  auto plays = SilentAudio::Get().PlaysOf("jumpa_lagi");
  ASSERT_EQ(plays.size(), 2u);  // the second press starts it again from the beginning
  EXPECT_NEAR(plays[0]->start, first, kStep + 1e-4);
  EXPECT_NEAR(plays[1]->start, second, kStep + 1e-4);
  EXPECT_TRUE(plays[0]->stop.has_value());
  EXPECT_EQ(Log::Lines().back(), "Application.Quit");
}

TEST_F(HomeTest, BackClosesAnOpenPanelFirstAndQuitsOnlyFromTheBareScreen) {
  // Panel has its own "move out" tween, whose completion calls SetActive on Main to switch it off.
  // The back key therefore closes it through that 0.3 s tween, and the 0.5 s wait below covers it.
  UseScenes({{"home", R"(
objects:
  - name: Main
    components:
      AudioSource: {}
      SetActive: {}
      MainManager: { panels: [/Panel, /Other] }
  - name: Panel
    active: false
    components:
      Tween: { id: move out, type: Scale, to: [0, 0, 0], duration: 0.3, autoPlay: false,
               onComplete: [ { target: /Main, call: SetActive.SetActiveFalse, arg: /Panel } ] }
  - { name: Other, active: false }
)"}});
  PreferenceStore::SetFloat("Sfx Volume", 1.0f);
  OpenHome();
  RunFor(0.5);
  Find("/Panel")->SetActive(true);
  PressKey(Key::Escape);
  RunFor(0.5);
  EXPECT_FALSE(Find("/Panel")->activeSelf()) << "closed by its own move out";
  EXPECT_TRUE(SilentAudio::Get().PlaysOf("jumpa_lagi").empty());
  // Longer than the 1.5 s goodbye wait, so a quit started by the first press would have shown by
  // now.
  RunFor(2);
  EXPECT_FALSE(Application::quitRequested());
  PressKey(Key::Escape);
  RunFor(1.6);
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(SilentAudio::Get().PlaysOf("jumpa_lagi").size(), 1u);
}

TEST_F(HomeTest, TheInvitationFollowsTheGreetingUnlessAPanelIsOpenOrTheChildIsLeaving) {
  for (const char* then : {"nothing", "panel", "back"}) {
    SilentAudio::Get().Clear();
    UseScenes({{"home", "objects: [ { name: Main, components: { AudioSource: {}, MainManager: { panels: [/Panel] } } }, "
                        "{ name: Panel, active: false } ]"}});
    MainManager* main = OpenHome();
    main->clipIntro = Clip("intro_home", 1.0f);
    float opened = Time::time();
    // At 0.5 s the greeting, which runs from about 0.1 to 0.9 s, is still playing, and the
    // invitation is not due until about 1.1 s. Opening the panel or pressing back here therefore
    // comes before it.
    RunFor(0.5);
    if (std::string(then) == "panel") Find("/Panel")->SetActive(true);
    if (std::string(then) == "back") PressKey(Key::Escape);
    RunFor(1);
    auto plays = SilentAudio::Get().PlaysOf("intro_home");
    if (std::string(then) == "nothing") {
      ASSERT_EQ(plays.size(), 1u);
      // 0.1 s before the greeting, 0.8 s of greeting and a pause of 0.2 s put the invitation at
      // about 1.1 s, within the 1.5 s this test runs.
      EXPECT_NEAR(plays[0]->start - opened, 0.1f + 0.8f + 0.2f + kStep, 2 * kStep + 1e-4) << "after the 0.8 s greeting";
    } else {
      EXPECT_TRUE(plays.empty()) << then;
    }
  }
}

TEST_F(HomeTest, LoadLevelFormsAndTheSceneName) {
  LoadScene* nav = OpenA();
  nav->LoadLevel(std::string("b"));
  EXPECT_EQ(nav->sceneName, "b");
  Step();
  EXPECT_EQ(Active(), "b");
  nav = OpenA();
  nav->sceneName = "c";
  // Index 1 is scene a itself, so the scene is loaded anew and the old component goes with it;
  // that is why nav is fetched again below.
  nav->LoadLevel(1);  // by build index: sceneName stays
  EXPECT_EQ(nav->sceneName, "c");
  Step();
  EXPECT_EQ(Active(), "a");
  nav = LoadScene::Instance();
  nav->SetSceneName("c");
  Step(3);
  EXPECT_EQ(Active(), "a");  // naming loads nothing
  nav->LoadLevel();
  Step();
  EXPECT_EQ(Active(), "c");
}

TEST_F(HomeTest, ADelayedLoadTakesTheNameAtTheCallAndNeverLoadsWithinIt) {
  LoadScene* nav = OpenA();
  nav->delayTime = 0;
  nav->sceneName = "b";
  nav->LoadLevelWithDelay();
  EXPECT_EQ(Active(), "a");  // a wait of 0 s still ends in a later frame
  Step();
  EXPECT_EQ(Active(), "b");

  nav = OpenA();  // delayTime 0.5 from the scene
  nav->sceneName = "b";
  nav->LoadLevelWithDelay();
  // Renaming during the wait must not redirect the load: the target was fixed as b when the call
  // was made.
  nav->SetSceneName("c");
  // The 2 s limit ends the loop if no load comes; the checks after it then fail instead of the
  // test hanging.
  float t0 = Time::time();
  while (Active() == "a" && Time::time() - t0 < 2) Step();
  EXPECT_EQ(Active(), "b");
  EXPECT_NEAR(Time::time() - t0, 0.5f + kStep, 2 * kStep);
}

TEST_F(HomeTest, RestartLevelRebuildsTheSceneWithItsCreationAndStartSteps) {
  LoadScene* nav = OpenA();
  Step();
  // Held as a Ref so that the check after the restart can tell the old object is gone, although
  // the new one has the same path.
  Ref<GameObject> old = Find("/Nav");
  Probe::journal().clear();
  nav->RestartLevel();
  Step(2);
  EXPECT_FALSE(old);
  EXPECT_EQ(Active(), "a");
  // Superset, not equality: order and further journal entries, such as those of other life-cycle
  // steps, do not matter here.
  EXPECT_THAT(Entries("a."), ::testing::IsSupersetOf({"a.OnDestroy", "a.Awake", "a.Start"}));
  EXPECT_NE(LoadScene::Instance(), nullptr);
}

TEST_F(HomeTest, APendingDelayedLoadDiesWithItsScene) {
  LoadScene* nav = OpenA();
  nav->LoadLevelWithDelay("b");
  // Replaces scene a before the 0.5 s delay is over. The 1 s run would give the pending load to b
  // time to fire if it had survived its component.
  SceneManager::LoadScene("c");
  RunFor(1);
  EXPECT_EQ(Active(), "c");
}

}  // namespace
}  // namespace tunas::test
