// The one-shot players: TempAudio objects, the stored effect volume read at each play, clip ids
// that persist, and what a missing clip leaves behind (nothing).
#include <gtest/gtest.h>

#include "audio/ClipPlayer.h"
#include "audio/PlayAudio.h"
#include "audio/PlayAudioPhysic2d.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudio.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// The first object stands away from the origin so that a test can tell whether a sound is placed
// there. Fields not named here, such as audioCubaLagi, stay empty and serve as the missing clips.
// The ball starts with a kind that a press does not play.
const char* kScene = R"(
objects:
  - name: _SCRIPTS_
    position: [2, 3, 0]
    components:
      - PlayAudio:
          audioJinggle: sfx:jingle
          audioCompliment: [voice:bagus]
          audioClipList: [voice:intro_home, voice:intro_kuiz]
          playAudioAtStart: true
  - name: Ball
    components: [ { PlayAudioPhysic2d: { clip: sfx:pop, mouseType: up } } ]
)";

// Opens the scene above on demand, so a test can store preferences before the components read
// them.
class PlayAudioTest : public EngineTest {
 protected:
  // SilentAudio is one object for the whole program, so plays from earlier tests could still be in
  // its record.
  PlayAudioTest() { SilentAudio::Get().Clear(); }
  PlayAudio* Open() {
    Load(kScene);
    Step();  // Start: the clip id from the store, and the opening voice
    return PlayAudio::Instance();
  }
  // Skips objects already asked to be destroyed, because they can stay among the roots until the
  // engine's next step.
  size_t TempObjects() {
    size_t n = 0;
    for (auto& root : engine->activeScene().roots())
      if (root->name == "TempAudio" && !root->destroyRequested()) ++n;
    return n;
  }
  const std::vector<AudioPlay>& record() { return SilentAudio::Get().record(); }
};

TEST_F(PlayAudioTest, EachPlayReadsTheStoredVolumeAndAbsentMeansSilent) {
  PlayAudio* player = Open();  // "Sfx Volume" absent: the opening voice plays at 0
  ASSERT_EQ(record().size(), 1u);
  EXPECT_EQ(record()[0].clip, "intro_home");
  // The play is recorded even at volume 0: silence here means a silent voice, not a skipped one.
  EXPECT_EQ(record()[0].volume, 0.f);
  PreferenceStore::SetFloat("Sfx Volume", 0.7f);
  player->PlayAudioClipJingle();
  PreferenceStore::SetFloat("Sfx Volume", 0.2f);
  player->PlayAudioClipCompliment();  // one entry: always that one
  // The opening voice is entry 0, the jingle 1 and the compliment 2.
  ASSERT_EQ(record().size(), 3u);
  EXPECT_FLOAT_EQ(record()[1].volume, 0.7f);
  EXPECT_EQ(record()[2].clip, "bagus");
  EXPECT_FLOAT_EQ(record()[2].volume, 0.2f);
}

TEST_F(PlayAudioTest, AOneShotObjectGoesWithItsClipAndALoopStaysUntilItsHolderEndsIt) {
  PlayAudio* player = Open();
  RunFor(3);  // the opening voice is over
  EXPECT_EQ(TempObjects(), 0u);
  player->PlayAudioClipJingle();
  ASSERT_EQ(TempObjects(), 1u);
  // The newest root is the last one, so this is the object made for the jingle.
  GameObject* temp = engine->activeScene().roots().back().get();
  EXPECT_EQ(temp->transform().position(), (Vector3{2, 3, 0}));  // where the player stands
  RunFor(3);
  EXPECT_EQ(TempObjects(), 0u);

  AudioSource* loop = player->PlaySound(player->audioJinggle, {0, 0, 0}, true);
  // The same clip ended within 3 s as a one-shot above, so after 5 s it can only be playing
  // because it loops.
  RunFor(5);
  EXPECT_TRUE(loop->isPlaying());
  Object::Destroy(loop->gameObject());
  Step();
  EXPECT_EQ(TempObjects(), 0u);
}

TEST_F(PlayAudioTest, MissingClipsPlayNothingAndLeaveNoObject) {
  PlayAudio* player = Open();
  RunFor(3);
  // Drops the opening voice, so that an empty record at the end speaks for the calls below alone.
  SilentAudio::Get().Clear();
  player->PlayAudioClipCubaLagi();  // empty field
  player->PlayAudioClipId(5);       // outside the list
  player->PlayAudioClipAlphabet();  // no flash card in this scene
  player->PlayAudioClipSukuKataThree();
  player->PlayAudioClip(nullptr);
  EXPECT_EQ(player->PlaySound(nullptr, {}, false), nullptr);
  EXPECT_EQ(TempObjects(), 0u);
  EXPECT_TRUE(record().empty());
}

TEST_F(PlayAudioTest, ANegativeClipIdSilencesBothIdFormsInThisAndLaterRuns) {
  PlayAudio* player = Open();
  player->PlayAudioClipId(1);
  // Ids count from 0, so 1 is the second entry of audioClipList.
  EXPECT_EQ(SilentAudio::Get().PlaysOf("intro_kuiz").size(), 1u);
  player->SetAudioClipId(-1);
  SilentAudio::Get().Clear();
  player->PlayAudioClipId();
  // An id given in the call does not get round the stored -1, although 1 is inside the list.
  player->PlayAudioClipId(1);
  EXPECT_TRUE(record().empty());
  EXPECT_EQ(PreferenceStore::GetInt("Audio Clip Id"), -1);

  Open();  // the next scene that opens with a voice stays quiet
  // This is a new component from a new load, so the -1 can have come only from the store.
  EXPECT_EQ(PlayAudio::Instance()->clipId, -1);
  EXPECT_TRUE(record().empty());
  PlayAudio::Instance()->SetAudioClipId(1);
  Open();
  // With id 1 stored, the scene opens with the second voice instead of intro_home. The record was
  // last cleared before the silent calls, so this is the one play of it.
  EXPECT_EQ(SilentAudio::Get().PlaysOf("intro_kuiz").size(), 1u);
}

TEST_F(PlayAudioTest, APressPlaysOnlyForTheDownKind) {
  Open();
  SilentAudio::Get().Clear();
  auto* ball = Find("/Ball")->GetComponent<PlayAudioPhysic2d>();
  for (auto kind : {PlayAudioPhysic2d::MouseType::up, PlayAudioPhysic2d::MouseType::over, PlayAudioPhysic2d::MouseType::exit}) {
    ball->mouseType = kind;
    ball->OnMouseDown();
  }
  EXPECT_TRUE(record().empty());
  ball->mouseType = PlayAudioPhysic2d::MouseType::down;
  ball->OnMouseDown();
  // One component serves all the kinds, so the change of mouseType alone makes the difference.
  EXPECT_EQ(SilentAudio::Get().PlaysOf("pop").size(), 1u);
}

TEST_F(PlayAudioTest, AClipPlayerFollowsTheStoredEffectVolumeAndCanOpenAScreen) {
  // Stored before the scene is loaded, because the splash clip plays in the first step and reads
  // the volume then.
  PreferenceStore::SetFloat("Sfx Volume", 0.4f);
  Load(R"(
objects:
  - name: Splash
    components: [ { ClipPlayer: { clip: voice:nama_tunas, playOnStart: true } } ]
  - name: Button
    components: [ { ClipPlayer: { clip: sfx:tap } } ]
)");
  Step();
  ASSERT_EQ(SilentAudio::Get().PlaysOf("nama_tunas").size(), 1u);
  EXPECT_FLOAT_EQ(SilentAudio::Get().PlaysOf("nama_tunas")[0]->volume, 0.4f);
  PreferenceStore::SetFloat("Sfx Volume", 0.0f);  // muted in the settings: the next press is silent
  Find("/Button")->GetComponent<ClipPlayer>()->Play();
  // The muted press still reaches the backend as a play; only its volume is 0.
  ASSERT_EQ(SilentAudio::Get().PlaysOf("tap").size(), 1u);
  EXPECT_EQ(SilentAudio::Get().PlaysOf("tap")[0]->volume, 0.f);
}

}  // namespace
}  // namespace tunas::test
