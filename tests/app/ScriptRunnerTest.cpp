// The automation runner inside the engine: its gestures reach the interface through Input and the
// event system, frame by frame; its expectations read scenes, fields, texts, the log and the
// store; and every failure names its line, what was expected and what was found.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/SceneQuery.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Time.h"
#include "platform/ui/InputField.h"
#include "tests/ui/UiTest.h"

namespace tunas::test {
namespace {

using ::testing::ElementsAre;
using State = ScriptRunner::State;

// Off (x 140..340) is switched off; A (x 440..640) says "Satu", B (x 740..940) "Dua", all at
// y 310..410 on the 1280 x 720 screen. Quiz holds the answer in its label. Ball is a world
// object at (2, 1): with the default camera (5 units up from the centre) that is (784, 288);
// FarBall, labelled as Ball is, lies off screen.
constexpr const char* kScene = R"(
objects:
  - name: Main Camera
    tag: MainCamera
    components: { Camera: {} }
  - name: Quiz
    components:
      Probe: { label: Dua }
      AnimationActions: { events: [ { name: hop }, { name: wave } ] }
  - name: Log
    components: { Probe: { label: log } }
  - name: FarBall
    position: [20, 0, 0]
    components: { Probe: { label: ball } }
  - name: Ball
    position: [2, 1, 0]
    components:
      BoxCollider2D: { size: [1, 1] }
      PlayAudioPhysic2d: { clip: sfx:collect }
      Probe: { label: ball }
  - name: Canvas
    components: { Canvas: {}, CanvasScaler: {} }
    children:
      - name: Off
        rect: { sizeDelta: [200, 100], anchoredPosition: [-400, 0] }
        components:
          Image: {}
          Button: { interactable: false, onClick: [ { target: /Log, call: Probe.Take, arg: off } ] }
      - name: A
        rect: { sizeDelta: [200, 100], anchoredPosition: [-100, 0] }
        components:
          Image: {}
          Button: { onClick: [ { target: /Log, call: Probe.Take, arg: a } ] }
        children:
          - name: Label
            rect: { sizeDelta: [200, 80] }
            components: { Text: { text: Satu, raycastTarget: false } }
      - name: B
        rect: { sizeDelta: [200, 100], anchoredPosition: [200, 0] }
        components:
          Image: {}
          Button: { onClick: [ { target: /Log, call: Probe.Take, arg: b }, { target: /Nav, call: LoadScene.GoToScene, arg: nowhere } ] }
        children:
          - name: Label
            rect: { sizeDelta: [200, 80] }
            components: { Text: { text: Dua } }
      - name: Field
        rect: { sizeDelta: [400, 80], anchoredPosition: [0, -240] }
        components:
          Image: {}
          InputField: { textComponent: /Canvas/Field/Text }
        children:
          - name: Text
            rect: { anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0] }
            components: { Text: {} }
      - name: Hidden
        active: false
        rect: { sizeDelta: [100, 100], anchoredPosition: [0, 250] }
        components: { Image: {} }
  - name: Nav
    components: { LoadScene: {} }
)";

// Runs scripts against the scene above without the program's own loop. Start parses a script into
// a new runner, Frame does one pass of commands and engine step, and Play repeats Frame to the
// end. Tests that must look at the input between the commands and the step call BeforeFrame and
// Step themselves.
class ScriptRunnerTest : public UiTest {
 protected:
  ScriptRunnerTest() {
    // The second scene gives `load second` somewhere to go; `nowhere`, which B asks for, is
    // deliberately not in this list.
    UseScenes({{"test", kScene}, {"second", "objects: [ { name: Only } ]"}});
    EXPECT_TRUE(engine->LoadNow("test"));
    Step();
    Calls();
  }

  void Start(const std::string& text) {
    Script script;
    std::string error;
    // A script that does not parse marks the test as failed but does not stop it, so the runner is
    // still built below.
    if (!Script::Parse(text, script, error)) ADD_FAILURE() << error;
    runner = std::make_unique<ScriptRunner>(std::move(script), *engine, "", nullptr);
  }
  // One pass of the frame loop: the commands due, then the frame.
  State Frame() {
    // Commands go first because they set the input that the engine step then hands to the
    // interface; stepping first would deliver each gesture a frame late.
    State s = runner->BeforeFrame();
    // The pass that ends the script runs no step, so it is not counted in frames.
    if (s == State::Running) {
      Step();
      ++frames;
    }
    return s;
  }
  // Plays the script to its end, as the program's loop does.
  State Play(const std::string& text) {
    Start(text);
    State s = State::Running;
    while (s == State::Running && frames < 5000) s = Frame();
    // A script still going at 5000 frames comes back as Running, which equals neither Finished nor
    // Failed, so a hang shows up as a failed check instead of an endless loop.
    return s;
  }

  std::unique_ptr<ScriptRunner> runner;
  // Counts from the start of the test, not of the script: Play does not reset it, so several Plays
  // in one test share the 5000 limit.
  int frames = 0;
};

TEST_F(ScriptRunnerTest, ATapIsADownInOneFrameAndTheUpInTheNext) {
  // The second command shows when the tap is over: it runs only in the third pass, which then
  // finishes the script.
  Start("tap /Canvas/A\nexpect-scene test");
  ASSERT_EQ(runner->BeforeFrame(), State::Running);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // A is centred 100 left of the middle of the 1280 x 720 screen: 640 - 100 = 540, and 720 / 2 =
  // 360.
  EXPECT_EQ(Input::mousePosition(), Vector2(540, 360));
  Step();
  // The press alone must not click; the binding fires once the pointer is released over the same
  // button.
  EXPECT_THAT(Calls(), ElementsAre());
  ASSERT_EQ(runner->BeforeFrame(), State::Running);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Step();
  EXPECT_THAT(Calls(), ElementsAre("a"));
  EXPECT_EQ(runner->BeforeFrame(), State::Finished);
}

TEST_F(ScriptRunnerTest, EveryWayOfAimingReachesTheRightElement) {
  // Each line adds one call, except that press and release make one between them. The x of 840 is
  // B's centre, 640 + 200. The fourth line compares with another component's field, so Quiz's
  // label "Dua" leads to B's text and then to B.
  ASSERT_EQ(Play("tap-bound Probe.Take\n"          // Off is switched off: A is the first
                 "tap-at 840 360\n"                // B
                 "tap-where Text.text == Satu\n"   // A, through its label
                 "tap-where Text.text == Probe.label\n"  // "Dua", from Quiz (the first Probe)
                 "press /Canvas/A\n"
                 "release\n"),
            State::Finished)
      << runner->failure();
  // B also asks for a scene the build list lacks; the engine logs that and stays.
  EXPECT_THAT(Calls(), ElementsAre("a", "b", "a", "b", "a"));
  EXPECT_EQ(engine->activeScene().name(), "test");
}

TEST_F(ScriptRunnerTest, ExpectationsReadScenesFieldsTextsTheLogAndTheStore) {
  // Logged before the script so that expect-no-log can show that the search begins at the script's
  // start and not at the start of the log.
  Log::Info("said before the script");
  // Order matters here: the wait after the tap on B gives the engine frames in which to log the
  // missing scene, and `load second` comes last because the /Canvas paths belong to the first
  // scene. List indexes start at 0, so events[1] is "wave", the second of the two.
  EXPECT_EQ(Play("expect-scene test\n"
                 "expect-text /Canvas/A Satu\n"              // the label under the button
                 "expect-text /Canvas/B/Label Dua\n"
                 "expect-active /Canvas/Hidden false\n"
                 "expect-active /Canvas/A true\n"
                 "expect-field Button.interactable false\n"  // the first Button is Off
                 "expect-field RectTransform.sizeDelta [1280,720]\n"
                 "expect-field AnimationActions.events[1].name wave\n"
                 "expect-field Image.color #FFFFFFFF\n"
                 "expect-no-log said before the script\n"
                 "tap /Canvas/B\n"
                 "wait 0.1\n"
                 "expect-log no scene 'nowhere'\n"
                 "set-pref stars int 3\n"
                 "set-pref volume float 0.25\n"
                 "set-pref name text \"Siti Nur\"\n"
                 "expect-pref stars 3\n"
                 "expect-pref volume 0.25\n"
                 "expect-pref name Siti Nur\n"
                 "load second\n"
                 "expect-scene second\n"
                 "expect-active /Only true\n"),
            State::Finished)
      << runner->failure();
  // Reads the store directly, so that set-pref and expect-pref cannot pass by agreeing only with
  // each other.
  EXPECT_EQ(PreferenceStore::GetInt("stars"), 3);
}

// Each case is a whole script and the exact message it must end with. Steps that succeed before
// the failing one, such as a wait or a set-pref, are there to bring about the state the message
// describes.
TEST_F(ScriptRunnerTest, AFailureNamesItsLineWhatWasExpectedAndWhatWasFound) {
  struct Case {
    std::string script;
    std::string failure;
  };
  const Case cases[] = {
      {"wait 0.1\n# note\nexpect-scene home", "script line 3: expect-scene: expected scene 'home', found 'test'"},
      {"tap /Canvas/Nope", "script line 1: tap: no object at '/Canvas/Nope' in scene 'test'"},
      {"drag /Canvas/A /Canvas/Hidden", "script line 1: drag: '/Canvas/Hidden' is not active"},
      {"tap /FarBall", "script line 1: tap: '/FarBall' is off screen: its centre is at (2080, 360) on a 1280 x 720 screen"},
      {"tap-at 1280 10", "script line 1: tap-at: (1280, 10) is outside the 1280 x 720 reference screen"},
      {"tap-bound Probe.Ping", "script line 1: tap-bound: no active, interactable element in scene 'test' has a "
                               "binding that calls Probe.Ping"},
      {"tap-where Text.text == Tiga",
       "script line 1: tap-where: no active Text has text == 'Tiga'; found 'Satu', 'Dua', ''"},
      {"tap-where Text.text == Probe.nope", "script line 1: tap-where: Probe.nope: Probe has no field 'nope'"},
      {"expect-text /Canvas/A Tiga", "script line 1: expect-text: expected '/Canvas/A' to show 'Tiga', found 'Satu'"},
      {"expect-text /Canvas/Hidden x", "script line 1: expect-text: '/Canvas/Hidden' shows no text"},
      {"expect-active /Canvas/A false", "script line 1: expect-active: expected '/Canvas/A' active false, found true"},
      {"expect-field Text.text Tiga",
       "script line 1: expect-field: expected Text.text = 'Tiga', found 'Satu' (on /Canvas/A/Label)"},
      {"expect-field AnimationActions.events[2].name x",
       "script line 1: expect-field: AnimationActions.events[2].name: index 2 is past the end (2 items)"},
      {"expect-pref stars 3", "script line 1: expect-pref: expected stars = '3', found no such key"},
      {"set-pref stars int 2\nexpect-pref stars 3", "script line 2: expect-pref: expected stars = '3', found int '2'"},
      {"set-pref name text Ali\nexpect-pref name Abu", "script line 2: expect-pref: expected name = 'Abu', found text 'Ali'"},
      {"expect-log never said", "script line 1: expect-log: expected a log line containing 'never said' since the "
                                "script started; found no lines"},
      {"tap /Canvas/B\nwait 0.1\nexpect-no-log no scene",
       "script line 3: expect-no-log: expected no log line containing 'no scene', found 'SceneManager: no scene "
       "'nowhere' in the build list; staying in 'test''"},
      {"load nowhere", "script line 1: load: cannot load scene 'nowhere': SceneManager: no scene 'nowhere' in the "
                       "build list; staying in 'test'"},
      {"release", "script line 1: release: the pointer is not pressed (press PATH holds it down)"},
      {"type Ali", "script line 1: type: no text field is taking text (tap one first)"},
      {"screenshot x", "script line 1: screenshot: there is no renderer to take it with"},
  };
  for (const Case& c : cases) {
    // Some cases set `stars` or `name`; clearing the store lets the case that expects no such key
    // hold wherever it stands in the table.
    PreferenceStore::DeleteAll();
    EXPECT_EQ(Play(c.script), State::Failed) << c.script;
    EXPECT_EQ(runner->failure(), c.failure);
    engine->LoadNow("test");  // a fresh scene for the next case
    // Input outlives the runner, so a press left over from one case is dropped here; the `release`
    // case relies on a pointer that is not held.
    Input::Reset();
  }
}

TEST_F(ScriptRunnerTest, NamesOfTypesFieldsAndOperationsAreCheckedBeforeAnyFrame) {
  // Three of the scripts open with a five-second wait. A runner that looked names up only on
  // reaching their line would still be Running after the first pass, so Failed there proves the
  // check came first.
  const std::pair<std::string, std::string> cases[] = {
      {"wait 5\nexpect-field Nope.x 1", "script line 2: expect-field: no component type 'Nope'"},
      {"wait 5\ntap-where Text.nope == 1", "script line 2: tap-where: Text.nope: Text has no field 'nope'"},
      {"wait 5\ntap-bound Button.Nope", "script line 2: tap-bound: Button has no operation 'Nope'"},
      {"expect-field Text.text[0] x", "script line 1: expect-field: Text.text[0]: [0] follows a field that is not a list"},
  };
  for (const auto& [script, failure] : cases) {
    Start(script);
    // Called once and without Step: the failure has to come before the engine has run a frame for
    // this script.
    EXPECT_EQ(runner->BeforeFrame(), State::Failed);
    EXPECT_EQ(runner->failure(), failure);
  }
}

TEST_F(ScriptRunnerTest, WaitsCountGameTime) {
  std::int64_t start = Time::timeUs();
  ASSERT_EQ(Play("wait 0.5\nwait 0"), State::Finished);
  double waited = static_cast<double>(Time::timeUs() - start) / 1e6;
  EXPECT_GE(waited, 0.5);
  // The wait can end only on a frame, so it may run over, but by less than one step.
  EXPECT_LT(waited, 0.5 + kStep);
  // Thirty frames for half a second means a step of about 1/60 s; the `wait 0` must add no frame
  // of its own.
  EXPECT_EQ(frames, 30);
}

TEST_F(ScriptRunnerTest, KeysGoDownAndUpInTwoFrames) {
  Start("key back");
  runner->BeforeFrame();
  // The script word `back` stands for the Escape key.
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  Step();
  runner->BeforeFrame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  // In the frame of the release the key already reads as not held, while GetKeyUp is true.
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  Step();
  EXPECT_EQ(runner->BeforeFrame(), State::Finished);
}

TEST_F(ScriptRunnerTest, TypedTextReachesTheFieldThatWasTapped) {
  // The tap has to come first, since it gives the field the focus that `type` needs. The text is
  // checked twice: in the field's own value, and in the Text child that its textComponent points
  // to.
  EXPECT_EQ(Play("tap /Canvas/Field\ntype Siti Nur\nexpect-field InputField.text Siti Nur\n"
                 "expect-text /Canvas/Field/Text Siti Nur"),
            State::Finished)
      << runner->failure();
}

TEST_F(ScriptRunnerTest, ADragMovesAlongTheLineForItsTimeThenLetsGoAtTheEnd) {
  Start("drag-at 100 100 300 100 0.1");
  std::vector<float> xs;
  bool downSeen = false, upSeen = false;
  // Stepped by hand instead of through Play, because the pointer has to be read after the commands
  // have moved it and before the frame uses it.
  while (runner->BeforeFrame() == State::Running) {
    downSeen |= Input::GetMouseButtonDown(0);
    if (Input::GetMouseButtonUp(0)) {
      upSeen = true;
      // The release must happen exactly at the end point, or the drop could land on something
      // else.
      EXPECT_EQ(Input::mousePosition(), Vector2(300, 100));
    }
    xs.push_back(Input::mousePosition().x);
    Step();
  }
  EXPECT_TRUE(downSeen && upSeen);
  ASSERT_GE(xs.size(), 7u);  // down, six moves in 0.1 s, a rest at the end, the up
  EXPECT_EQ(xs.front(), 100);
  // Equal neighbours are allowed because the pointer rests at 300 before the release; only a move
  // backwards is wrong.
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1]);
  EXPECT_EQ(xs.back(), 300);
}

TEST_F(ScriptRunnerTest, AWorldObjectIsAimedAtThroughTheMainCamera) {
  Vector2 p;
  std::string error;
  // The camera shows 10 units over 720 pixels, 72 per unit, so x is 640 + 2 x 72 = 784. Screen y
  // grows downwards while world y grows upwards, so y is 360 - 72 = 288.
  ASSERT_TRUE(SceneQuery::ScreenCentre(*Find("/Ball"), p, error)) << error;
  EXPECT_NEAR(p.x, 784, 0.01);
  EXPECT_NEAR(p.y, 288, 0.01);
  // The press reaches its collider, whose component plays a sound.
  SilentAudio::Get().Clear();
  ASSERT_EQ(Play("tap /Ball"), State::Finished) << runner->failure();
  EXPECT_EQ(SilentAudio::Get().PlaysOf("collect").size(), 1u);
  // Of two that match, the one a finger can reach: FarBall comes first but lies off screen.
  ASSERT_EQ(Play("tap-where Probe.label == ball"), State::Finished) << runner->failure();
  // The count runs on from the first tap, as nothing clears it in between: one play from each tap
  // makes two.
  EXPECT_EQ(SilentAudio::Get().PlaysOf("collect").size(), 2u);
}

TEST_F(ScriptRunnerTest, ATapOnACoveredObjectGoesToTheCoverAndSaysSo) {
  // Moved to A's own anchored position, the 100 x 100 image covers A's centre, which is where the
  // tap is aimed.
  Find("/Canvas/Hidden")->GetComponent<RectTransform>()->SetAnchoredPosition({-100, 0});  // over A
  Find("/Canvas/Hidden")->SetActive(true);
  ASSERT_EQ(Play("tap /Canvas/A\ntap /Canvas/B"), State::Finished) << runner->failure();
  // The cover has an Image but no Button, so the first tap calls nothing and only B's call
  // arrives. The script still finishes, as landing on a cover is logged and not treated as a
  // failure.
  EXPECT_THAT(Calls(), ElementsAre("b"));
  EXPECT_TRUE(Log::Contains("script line 1: tap /Canvas/A lands on /Canvas/Hidden, which lies over it"));
  // B's label, unlike A's, does not turn raycastTarget off, so this checks that a child under the
  // pointer counts as part of the button.
  EXPECT_FALSE(Log::Contains("tap /Canvas/B lands on")) << "its own label is no cover";
}

TEST_F(ScriptRunnerTest, QuitEndsTheScriptAndAsksTheGameToQuit) {
  // The second line would fail if it ran, since the active scene is 'test'; Finished therefore
  // shows that quit stops the script there.
  EXPECT_EQ(Play("quit\nexpect-scene never"), State::Finished);
  EXPECT_TRUE(Application::quitRequested());
}

// Fixes how an expected word is matched with a field's value. Numbers agree within a small
// tolerance, so 0.1 equals 0.10000001 but 2 differs from 2.01. Lists ignore spacing but must have
// the same length, and colours ignore letter case while plain text does not. A boolean is not a
// number: true differs from 1.
TEST(SceneQuerySame, ComparesNumbersColoursAndText) {
  struct Case {
    const char* actual;
    const char* expected;
    bool same;
  };
  const Case cases[] = {
      {"3", "3.0", true},           {"0.1", "0.10000001", true}, {"[1, 2]", "[1,2]", true},
      {"[1, 2]", "[1, 2, 3]", false}, {"2", "2.01", false},       {"#ff8800ff", "#FF8800FF", true},
      {"Satu", "satu", false},      {"", "", true},             {"true", "1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SceneQuery::Same(c.actual, c.expected), c.same) << c.actual << " / " << c.expected;
}

}  // namespace
}  // namespace tunas::test
