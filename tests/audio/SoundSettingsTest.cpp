// The sound settings: first-run defaults, each screen's music through the one SoundManager, the
// switches and the pause label across screens and runs, the music slider without music, the
// effects switch reaching only SoundManager's own player, the stand-alone SoundController, and the
// settings screen played by taps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/PlayAudio.h"
#include "audio/SoundAssistant.h"
#include "audio/SoundController.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/services/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// Every control the assistant can drive; the sliders call it back as the settings screen does.
const char* kSettings = R"(
objects:
  - name: Music
    components: [ { AudioSource: { clip: music:home } } ]
  - name: Sound
    components:
      - PlayAudio: {}
      - SoundAssistant:
          sfx: sfx:tap
          music: /Music
          sliderSfx: /SliderSfx
          sliderMusic: /SliderMusic
          btnSfxStatus: /BtnSfx
          btnMusicStatus: /BtnMusic
          btnPause: /BtnPause
  - name: SliderSfx
    components: [ { Slider: { onValueChanged: [ { target: /Sound, call: SoundAssistant.SetSfxVolume } ] } } ]
  - name: SliderMusic
    components: [ { Slider: { onValueChanged: [ { target: /Sound, call: SoundAssistant.SetMusicVolume } ] } } ]
  - name: BtnSfx
    children: [ { name: On }, { name: Off } ]
  - name: BtnMusic
    children: [ { name: On }, { name: Off } ]
  - name: BtnPause
    components: [ { Button: {} } ]
    children: [ { name: Text, components: [ { Text: {} } ] } ]
)";

// Another screen with music and only the music switch.
const char* kLearning = R"(
objects:
  - name: Music
    components: [ { AudioSource: { clip: music:learning } } ]
  - name: Sound
    components: [ { SoundAssistant: { music: /Music, btnMusicStatus: /BtnMusic } } ]
  - name: BtnMusic
    children: [ { name: On }, { name: Off } ]
)";

// Sliders but no music of its own.
const char* kQuiet = R"(
objects:
  - name: Sound
    components: [ { SoundAssistant: { sliderSfx: /SliderSfx, sliderMusic: /SliderMusic } } ]
  - name: SliderSfx
    components: [ { Slider: { onValueChanged: [ { target: /Sound, call: SoundAssistant.SetSfxVolume } ] } } ]
  - name: SliderMusic
    components: [ { Slider: { onValueChanged: [ { target: /Sound, call: SoundAssistant.SetMusicVolume } ] } } ]
)";

// Registers three screens by name, so that a test can move between them while the SoundManager and
// the store carry the settings along. Open and Restart stand for a change of screen and a new run.
class SoundSettingsTest : public EngineTest {
 protected:
  SoundSettingsTest() {
    SilentAudio::Get().Clear();
    UseScenes({{"settings", kSettings}, {"learning", kLearning}, {"quiet", kQuiet}});
  }
  // The ASSERT leaves this helper, not the test that called it. The checks that follow in the test
  // still run after a failed load.
  void Open(const std::string& scene) {
    ASSERT_TRUE(engine->LoadNow(scene));
    Step();  // Start: the status shown and the music started
  }
  // The program closed and started again on the same store file.
  void Restart(const std::string& dataDir) {
    // The old engine goes before its store is closed and before a new one is built, so nothing in
    // memory carries over and the new run knows just what the file holds. The scenes are
    // registered again for the new engine. SilentAudio is not cleared, so plays from the earlier
    // run stay in its record.
    engine.reset();
    PreferenceStore::Close();
    engine = std::make_unique<Engine>();
    InstallSystems(*engine);
    UseScenes({{"settings", kSettings}, {"learning", kLearning}, {"quiet", kQuiet}});
    ASSERT_TRUE(PreferenceStore::Open(dataDir));
  }
  SoundAssistant* Assistant() { return Find("/Sound")->GetComponent<SoundAssistant>(); }
  // For the screens that have a /Music object; the quiet one has none.
  AudioSource* Music() { return Find("/Music")->GetComponent<AudioSource>(); }
  Slider* SliderAt(const std::string& path) { return Find(path)->GetComponent<Slider>(); }
  // Each switch has an On and an Off child; an active Off child means that the sound is switched
  // off.
  bool OffMark(const std::string& button) { return Find(button + "/Off")->activeSelf(); }
  std::string PauseLabel() { return Find("/BtnPause/Text")->GetComponent<Text>()->text; }
  // Gives the latest play of a clip, or null if it was not played since the record was cleared.
  // The pointer leads to the backend's own entry, so don't hold it across a Clear.
  const AudioPlay* LastPlayOf(std::string_view clip) {
    auto plays = SilentAudio::Get().PlaysOf(clip);
    return plays.empty() ? nullptr : plays.back();
  }
};

TEST_F(SoundSettingsTest, AFreshInstallStoresTheDefaultsAndPlaysTheMusicAtThem) {
  Open("settings");
  EXPECT_EQ(PreferenceStore::GetInt("First Time"), 1);
  // The fallback of -1 tells a missing key from a stored 0. A key that was not written would fail
  // here instead of reading as "off".
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Music Volume", -1), 0.3f);
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Sfx Volume", -1), 1.0f);
  EXPECT_EQ(PreferenceStore::GetInt("Music Status", -1), 1);
  EXPECT_EQ(PreferenceStore::GetInt("Sfx Status", -1), 1);
  // The pause text is not among the defaults; it is first written by a pause, which is why the
  // label below is empty.
  EXPECT_FALSE(PreferenceStore::HasKey("Music Pause"));

  const AudioPlay* music = LastPlayOf("home");
  ASSERT_NE(music, nullptr);
  EXPECT_FLOAT_EQ(music->volume, 0.3f);
  EXPECT_TRUE(music->loop);
  EXPECT_FLOAT_EQ(SliderAt("/SliderMusic")->value, 0.3f);
  EXPECT_FLOAT_EQ(SliderAt("/SliderSfx")->value, 1.0f);
  EXPECT_FALSE(OffMark("/BtnMusic"));
  EXPECT_FALSE(OffMark("/BtnSfx"));
  EXPECT_EQ(PauseLabel(), "");

  // The manager made on first use is unnamed and outlives the screen.
  SoundManager* manager = SoundManager::Instance();
  EXPECT_EQ(manager->gameObject()->name, "");
  // Living in the persistent scene is what lets the manager outlast the screen that caused it to
  // be made.
  EXPECT_EQ(manager->gameObject()->scene(), &engine->persistentScene());
  Open("learning");
  EXPECT_EQ(SoundManager::Instance(), manager);
  // The second screen has an assistant too, and it must find the manager that exists instead of
  // making another.
  EXPECT_EQ(Object::FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(SoundSettingsTest, ALaterRunLoadsWhatIsStoredOverTheFields) {
  // Only a store without "First Time" gets defaults; what is stored wins, absent keys read as 0.
  PreferenceStore::SetInt("First Time", 1);
  PreferenceStore::SetFloat("Music Volume", 0.6f);
  PreferenceStore::SetInt("Music Status", 1);
  Open("learning");
  EXPECT_FLOAT_EQ(LastPlayOf("learning")->volume, 0.6f);
  // "Sfx Status" and "Sfx Volume" were not stored, so they read as 0 and replace the on and 1.0
  // that a first run would have given.
  EXPECT_FALSE(SoundManager::Instance()->SfxOn);
  EXPECT_FLOAT_EQ(SoundManager::Instance()->SfxVolume, 0.f);
  // Reading an absent key does not write it back.
  EXPECT_FALSE(PreferenceStore::HasKey("Sfx Status"));
}

TEST_F(SoundSettingsTest, AManagerPlacedInTheFirstScreenWritesItsOwnDefaults) {
  Load(R"(
objects:
  - name: Sound
    components: [ { SoundAssistant: {} } ]
  - name: Manager
    components: [ { SoundManager: { MusicVolume: 0.5, SfxVolume: 0.25 } } ]
)");
  Step();
  EXPECT_EQ(SoundManager::Instance()->gameObject()->name, "Manager");
  // The scene's 0.5 and 0.25 are stored in place of the usual 0.3 and 1.0: a first run saves
  // whatever the manager's fields hold at that time.
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Music Volume"), 0.5f);
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Sfx Volume"), 0.25f);
}

TEST_F(SoundSettingsTest, MusicOffStaysOffAcrossScreensUntilTurnedOnAgain) {
  Open("settings");
  // Each call flips the stored status, so the number of calls matters: this one turns the music
  // off.
  Assistant()->TurnOnOffMusic();
  EXPECT_FALSE(Music()->isPlaying());
  EXPECT_TRUE(LastPlayOf("home")->stop.has_value());
  EXPECT_EQ(PreferenceStore::GetInt("Music Status", -1), 0);
  EXPECT_TRUE(OffMark("/BtnMusic"));
  EXPECT_THAT(Log::Lines(), testing::Contains("flag = False"));

  // Pausing and moving nothing while off; another screen's music does not start.
  Assistant()->PauseUnpauseMusic();
  EXPECT_FALSE(PreferenceStore::HasKey("Music Pause"));
  Open("learning");
  // Null means that the music was not started at all, which is more than being started at volume
  // 0.
  EXPECT_EQ(LastPlayOf("learning"), nullptr);
  EXPECT_TRUE(OffMark("/BtnMusic"));

  // Cleared so that ElementsAre below can demand exactly one line for the switch.
  Log::Clear();
  Assistant()->TurnOnOffMusic();
  ASSERT_NE(LastPlayOf("learning"), nullptr);
  EXPECT_TRUE(Music()->isPlaying());
  // The music that was refused before now starts at the stored volume, not at the source's own.
  EXPECT_FLOAT_EQ(Music()->volume(), 0.3f);
  EXPECT_EQ(PreferenceStore::GetInt("Music Status", -1), 1);
  EXPECT_FALSE(OffMark("/BtnMusic"));
  EXPECT_THAT(Log::Lines(), testing::ElementsAre("flag = True"));

  // Back on the first screen, its own music takes over.
  Open("settings");
  EXPECT_TRUE(Music()->isPlaying());
  // The manager must let go of the learning screen's source, which went with that screen, and hold
  // this one; volume and pause calls act on it.
  EXPECT_EQ(SoundManager::Instance()->_backgroundMusic.get(), Music());
}

TEST_F(SoundSettingsTest, ThePauseLabelFollowsThePauseAndSurvivesARestart) {
  TempFolder folder;
  // The test needs a store on disk, since Restart opens the same folder again. It has to be open
  // before the first screen writes its defaults.
  ASSERT_TRUE(PreferenceStore::Open(folder.path().string()));
  Open("settings");
  Assistant()->PauseUnpauseMusic();
  EXPECT_TRUE(Music()->isPaused());
  EXPECT_EQ(PauseLabel(), "Pause");
  Assistant()->PauseUnpauseMusic();
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_EQ(PauseLabel(), "Is Playing");

  Restart(folder.path().string());
  Open("settings");
  EXPECT_EQ(PauseLabel(), "Is Playing");
  // The music of this run is playing, so one call pauses it and stores "Pause" for the next run.
  Assistant()->PauseUnpauseMusic();
  Restart(folder.path().string());
  Open("settings");
  EXPECT_EQ(PauseLabel(), "Pause");  // the text only feeds the label: the new run's music plays
  EXPECT_TRUE(Music()->isPlaying());
  // `folder` is destroyed when the test body ends, before the fixture, so the store has to be
  // closed here first.
  PreferenceStore::Close();
}

TEST_F(SoundSettingsTest, TheMusicSliderWithoutMusicChangesNothingAndJumpsBack) {
  Open("settings");
  // The settings screen came first so that its defaults are stored: the 0.3 shown here is read
  // back from them.
  Open("quiet");  // the last screen's music is gone with it
  EXPECT_FLOAT_EQ(SliderAt("/SliderMusic")->value, 0.3f);
  // SetValue fires onValueChanged, which calls SoundAssistant.SetMusicVolume. With no music to act
  // on, that call leaves both the store and the manager's field as they were, while the handle
  // itself has moved to 0.9.
  SliderAt("/SliderMusic")->SetValue(0.9f);
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Music Volume"), 0.3f);
  EXPECT_FLOAT_EQ(SoundManager::Instance()->MusicVolume, 0.3f);
  SliderAt("/SliderSfx")->SetValue(0.4f);  // the effect volume needs no music
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Sfx Volume"), 0.4f);
  EXPECT_FLOAT_EQ(SoundManager::Instance()->SfxVolume, 0.4f);

  // A refresh sets the sliders from the manager's values: music goes from 0.9 back to 0.3, and
  // effects stay at 0.4, which was accepted.
  Assistant()->TurnOnOffSfx();  // any refresh of the status
  EXPECT_FLOAT_EQ(SliderAt("/SliderMusic")->value, 0.3f);
  EXPECT_FLOAT_EQ(SliderAt("/SliderSfx")->value, 0.4f);

  // With music the same slider sets the volume at once.
  Open("settings");
  SliderAt("/SliderMusic")->SetValue(0.8f);
  EXPECT_FLOAT_EQ(Music()->volume(), 0.8f);
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Music Volume"), 0.8f);
  // A volume change on the running play shows that the music was adjusted in place and not started
  // again.
  ASSERT_FALSE(LastPlayOf("home")->volumeChanges.empty());
  EXPECT_FLOAT_EQ(LastPlayOf("home")->volumeChanges.back().volume, 0.8f);
}

TEST_F(SoundSettingsTest, EffectsOffSilencesOnlyTheManagersOwnPlayer) {
  Open("settings");
  SliderAt("/SliderSfx")->SetValue(0.5f);
  Assistant()->PlaySfx();
  ASSERT_NE(LastPlayOf("tap"), nullptr);
  EXPECT_FLOAT_EQ(LastPlayOf("tap")->volume, 0.5f);

  Assistant()->TurnOnOffSfx();
  EXPECT_TRUE(OffMark("/BtnSfx"));
  EXPECT_EQ(PreferenceStore::GetInt("Sfx Status", -1), 0);
  // Cleared so that an empty record proves both refusals below, the plain effect and the looping
  // one.
  SilentAudio::Get().Clear();
  Assistant()->PlaySfx();
  // With effects off there is no source to hand back, so a caller that keeps a looping sound has
  // to expect null.
  EXPECT_EQ(SoundManager::Instance()->PlaySound(Assistant()->sfx, true), nullptr);
  EXPECT_TRUE(SilentAudio::Get().record().empty());
  // The voices and effects of the screens still play, at the stored effect volume.
  PlayAudio::Instance()->PlayAudioClip(Assistant()->sfx);
  ASSERT_NE(LastPlayOf("tap"), nullptr);
  EXPECT_FLOAT_EQ(LastPlayOf("tap")->volume, 0.5f);

  Assistant()->TurnOnOffSfx();
  EXPECT_FALSE(OffMark("/BtnSfx"));
  EXPECT_EQ(PreferenceStore::GetInt("Sfx Status", -1), 1);
  // A looping effect sits at the origin until it is stopped; the field's volume, not the store's.
  PreferenceStore::SetFloat("Sfx Volume", 0.1f);
  AudioSource* loop = SoundManager::Instance()->PlaySound(Assistant()->sfx, true);
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->gameObject()->name, "TempAudio");
  EXPECT_EQ(loop->gameObject()->transform().position(), (Vector3{0, 0, 0}));
  EXPECT_FLOAT_EQ(loop->volume(), 0.5f);
  RunFor(1);
  EXPECT_TRUE(loop->isPlaying());
  // A Ref turns false once its object is destroyed, while the plain `loop` pointer would dangle
  // after the step.
  Ref<GameObject> temp = loop->gameObject();
  SoundManager::Instance()->StopLoopingSound(loop);
  // Null is accepted, so the result of a PlaySound refused with effects off can be passed on
  // unchecked.
  SoundManager::Instance()->StopLoopingSound(nullptr);
  // Destruction is completed by the engine's step, so the object is gone only after it.
  Step();
  EXPECT_FALSE(temp);
}

// Covers the controller that works without a SoundManager. The panel's controller asks to survive
// screen changes, and the one in the second scene asks to replace whichever exists.
class SoundControllerTest : public EngineTest {
 protected:
  SoundControllerTest() {
    SilentAudio::Get().Clear();
    // The scene texts are declared further down; a constructor's body may use them because it is
    // compiled as if the class were complete.
    UseScenes({{"panel", kPanel}, {"both", kBoth}, {"empty", "objects: [ { name: Plain } ]"}});
  }
  static constexpr const char* kPanel = R"(
objects:
  - name: Sfx
    components: [ { AudioSource: { clip: sfx:tap } } ]
  - name: SliderMusic
    components: [ { Slider: { onValueChanged: [ { target: /Panel, call: SoundController.SetMusicVolume } ] } } ]
  - name: SliderSfx
    components: [ { Slider: { onValueChanged: [ { target: /Panel, call: SoundController.SetSfxVolume } ] } } ]
  - name: Panel
    components:
      - AudioSource: { clip: music:home }
      - SoundController:
          sliderMusic: /SliderMusic
          sliderSfx: /SliderSfx
          audioSourceMusic: /Panel
          audioSourceSfx: /Sfx
          flagDontDestroy: true
)";
  // An assistant beside a newer controller: the assistant's first-run step comes first.
  static constexpr const char* kBoth = R"(
objects:
  - name: Sound
    components: [ { SoundAssistant: {} } ]
  - name: Newer
    components: [ { SoundController: { flagDestroyOtherWhenExist: true } } ]
)";
};

TEST_F(SoundControllerTest, ItsOwnFirstRunDefaultsDriveTheSlidersAndSources) {
  ASSERT_TRUE(engine->LoadNow("panel"));
  Step();
  EXPECT_THAT(Log::Lines(), testing::Contains("first time"));
  // The controller's own default is 0.8, where the SoundManager's is 0.3. The difference shows in
  // these tests who did the first-run step.
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Music Volume"), 0.8f);
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Sfx Volume"), 1.0f);
  EXPECT_EQ(PreferenceStore::GetInt("Music Status"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("Sfx Status"), 1);
  EXPECT_FLOAT_EQ(Find("/SliderMusic")->GetComponent<Slider>()->value, 0.8f);
  SoundController* first = SoundController::Instance();
  ASSERT_NE(first, nullptr);
  // The panel names itself as audioSourceMusic, so the source beside the controller is the music.
  EXPECT_FLOAT_EQ(first->GetComponent<AudioSource>()->volume(), 0.8f);

  // One slider move has to reach both the source that is playing and the store.
  Find("/SliderSfx")->GetComponent<Slider>()->SetValue(0.35f);
  EXPECT_FLOAT_EQ(Find("/Sfx")->GetComponent<AudioSource>()->volume(), 0.35f);
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Sfx Volume"), 0.35f);
  // An empty Ref stands for a screen that has no such slider.
  first->sliderMusic = Ref<Slider>();
  first->SetMusicVolume();  // without its slider: nothing
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Music Volume"), 0.8f);

  // It survives screens; the panel loaded again brings a duplicate that removes itself.
  Log::Clear();
  SceneManager::LoadScene("empty");
  Step();
  EXPECT_EQ(SoundController::Instance(), first);
  SceneManager::LoadScene("panel");
  // One frame more than the load before, to give the duplicate time to remove itself. The instance
  // must be the first controller throughout, since the surviving object is what other code holds.
  Step(2);
  EXPECT_EQ(SoundController::Instance(), first);
  EXPECT_EQ(Object::FindObjectsOfType<SoundController>().size(), 1u);
}

TEST_F(SoundControllerTest, TheFirstFirstRunStepFixesTheDefaultsAndANewerControllerCanTakeOver) {
  ASSERT_TRUE(engine->LoadNow("panel"));
  Step();
  // Held as a Ref so that the check after the change of screen can ask whether the object still
  // exists.
  Ref<GameObject> firstObject = SoundController::Instance()->gameObject();
  // The panel has just stored 0.8 and its first-run mark. Without them the next screen counts as a
  // first run again.
  PreferenceStore::DeleteAll();  // as if the panel had never run
  Log::Clear();
  SceneManager::LoadScene("both");
  Step(2);
  // The old controller survives screen changes, so it is the newer one's flagDestroyOtherWhenExist
  // that ends it. This is the reverse of the duplicate case, where the newcomer goes.
  EXPECT_FALSE(firstObject);
  ASSERT_NE(SoundController::Instance(), nullptr);
  EXPECT_EQ(SoundController::Instance()->gameObject()->name, "Newer");
  // The assistant's manager has already set the first-run mark, so the controller takes the stored
  // 0.3 over its own 0.8.
  EXPECT_THAT(Log::Lines(), testing::Contains("not first time"));
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Music Volume"), 0.3f);  // the assistant's manager's default
  EXPECT_FLOAT_EQ(SoundController::Instance()->MusicVolume, 0.3f);
}

// The settings screen from its file, driven by taps as a child would.
class SettingsScreenTest : public EngineTest {
 protected:
  // A constructor cannot use ASSERT, because that returns a value, so a failed install is recorded
  // with ADD_FAILURE and shows up as a failed test.
  SettingsScreenTest() {
    std::string error;
    if (!SceneLoader::Install(*engine, error)) ADD_FAILURE() << error;
    SilentAudio::Get().Clear();
  }
  // A finger down and up, a frame each, at a fraction of the object's width across its middle.
  void Tap(const std::string& path, float along = 0.5f) {
    GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    Rect r = o->GetComponent<RectTransform>()->screenRect();
    // For a rectangle that starts at x = 100 and is 200 wide, 0.75 gives x = 250. On a slider this
    // picks the value; for a button the default middle will do.
    Vector2 at{r.x + r.w * along, r.y + r.h / 2};
    Input::FeedPointerDown(at);
    // Press and release get a frame each, so the input code sees them as two events in order.
    Step();
    Input::FeedPointerUp(at);
    Step();
  }
  // On this screen the music source sits on /Sound itself, not on an object of its own as in the
  // scenes above.
  AudioSource* Music() { return Find("/Sound")->GetComponent<AudioSource>(); }
  bool OffMark(const std::string& row) {
    return Find("/Canvas/Panel/" + row + "/BtnOnOff/Off")->activeSelf();
  }
  size_t Jingles() { return SilentAudio::Get().PlaysOf("jingle").size(); }
};

TEST_F(SettingsScreenTest, TheSlidersAndButtonsChangeWhatIsHeardAndStored) {
  ASSERT_TRUE(engine->LoadNow("tetapan"));
  // Lets the screen start and its music begin before the first tap.
  RunFor(0.3);
  ASSERT_TRUE(Music()->isPlaying());
  EXPECT_EQ(Music()->clip->name, "home");
  EXPECT_FLOAT_EQ(Music()->volume(), 0.3f);
  EXPECT_FALSE(OffMark("Music"));
  EXPECT_FALSE(OffMark("Effects"));

  Tap("/Canvas/Panel/Music/Slider", 0.75f);
  // The value comes from a position on the screen, so it is compared with some room and not
  // exactly.
  EXPECT_NEAR(Music()->volume(), 0.75f, 0.02f);
  EXPECT_NEAR(PreferenceStore::GetFloat("Music Volume"), 0.75f, 0.02f);

  Tap("/Canvas/Panel/Music/BtnOnOff");
  EXPECT_FALSE(Music()->isPlaying());
  EXPECT_TRUE(OffMark("Music"));
  EXPECT_EQ(PreferenceStore::GetInt("Music Status", -1), 0);
  // The second tap turns the music on again. It must come back at the 0.75 set before, so
  // switching off may not overwrite the stored volume.
  Tap("/Canvas/Panel/Music/BtnOnOff");
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_FALSE(OffMark("Music"));
  EXPECT_NEAR(Music()->volume(), 0.75f, 0.02f);

  Tap("/Canvas/Panel/Effects/Slider", 0.5f);
  EXPECT_NEAR(PreferenceStore::GetFloat("Sfx Volume"), 0.5f, 0.02f);
  Tap("/Canvas/Panel/Effects/BtnTest");
  ASSERT_EQ(Jingles(), 1u);
  // The test button plays at the volume just set, so the change is heard without leaving the
  // screen.
  EXPECT_NEAR(SilentAudio::Get().PlaysOf("jingle")[0]->volume, 0.5f, 0.02f);
  Tap("/Canvas/Panel/Effects/BtnOnOff");
  EXPECT_TRUE(OffMark("Effects"));
  Tap("/Canvas/Panel/Effects/BtnTest");
  // Still the one jingle from before: with effects off the button adds no play, not even a silent
  // one.
  EXPECT_EQ(Jingles(), 1u);

  Tap("/Canvas/BtnBack");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "home");
  // The screen is built anew from its file, so the marks and slider positions below come from the
  // kept settings and not from the old objects.
  ASSERT_TRUE(engine->LoadNow("tetapan"));
  Step();
  EXPECT_TRUE(OffMark("Effects"));  // as left
  EXPECT_NEAR(Find("/Canvas/Panel/Music/Slider")->GetComponent<Slider>()->value, 0.75f, 0.02f);
  // The key has to lead to the same screen as the back button above.
  PressKey(Key::Escape);
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "home");
}

}  // namespace
}  // namespace tunas::test
