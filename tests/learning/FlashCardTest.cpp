// The flash-card controller with the game's own card templates: the build of a card over time,
// the lock, the syllable row, the word, characters, auto play and the closing effects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/PlayAudio.h"
#include "learning/AutoPlay.h"
#include "learning/GameManager.h"
#include "learning/IsLoaded.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorImage.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// A flash-card scene around the given deck and extra GameManager fields.
std::string CardScene(const std::string& cards, const std::string& extra = "") {
  // The cards go on the same line as their key, so they must be a YAML flow value such as [ ... ]
  // or { include: ... }. Extra fields need ten spaces of indent to land in GameManager beside the
  // others.
  return R"(
objects:
  - name: _SCRIPTS_
    components:
      - GameManager:
          parentAlphabet: /Canvas/A
          parentPicture: /Canvas/P
          parentSukuKata: /Canvas/S
          parentWord: /Canvas/W
          alphabetGo: template:card_letter
          pictureGo: template:card_picture
          sukuKataGo: template:card_syllable
          wordGo: template:card_word
          colorGo: template:card_colour
          btnAutoPlay: /Canvas/Auto
          btnNext: /Canvas/Next
          btnPrevious: /Canvas/Prev
          color: ["#ff0000", "#0000ff"]
          ParticleEffectPrefabs: [template:fx_confetti, template:fx_firework_ring, template:fx_firework_burst]
          ParticleEffectLifetimes: [5, 2.5, 0]
          clipConfettiBlast: sfx:confetti
          clipFirework: sfx:firework
          flashCard: )" + cards + "\n" + extra + R"(
      - PlayAudio: {}
  - name: Canvas
    rect: {}
    components: [ { Canvas: {} } ]
    children:
      - { name: A, rect: {} }
      - { name: P, rect: { sizeDelta: [600, 300] }, components: [ { GridLayoutGroup: { cellSize: [100, 100] } } ] }
      - { name: S, rect: { sizeDelta: [210, 50] }, components: [ { GridLayoutGroup: { cellSize: [33, 44] } } ] }
      - { name: W, rect: {} }
      - name: Auto
        rect: {}
        children: [ { name: On, rect: {} }, { name: Label, rect: {} }, { name: Off, rect: {} } ]
      - { name: Next, rect: {} }
      - { name: Prev, rect: {} }
)";
}

// The letter is put in quotes, but words is pasted as raw YAML and must be a flow list; "[]" makes
// a card with no words.
std::string Card(const std::string& letter, const std::string& words) {
  return "{ alphabet: \"" + letter + "\", color: \"#40a0ff\", picture: pic:rooster, audioAlphabet: voice:huruf_a, words: " +
         words + " }";
}

// Opens a scene around a deck and reads the card back from the canvas: A holds the letter, P the
// pictures, S the syllables and W the word. Loading does not build a card; tests call
// StartGenerator and then run time forward to just before or after the moment they check.
class FlashCardTest : public EngineTest {
 protected:
  FlashCardTest() {
    // The sound record is shared between tests, and the volume is set outright so that a value
    // stored earlier has no say.
    SilentAudio::Get().Clear();
    PreferenceStore::SetFloat("Sfx Volume", 1.0f);
  }
  // Each call loads a fresh scene and points gm at its manager, so a pointer kept from an earlier
  // call must not be used.
  GameManager* Open(const std::string& cards, const std::string& extra = "") {
    Load(CardScene(cards, extra));
    gm = GameManager::Instance();
    EXPECT_NE(gm, nullptr);
    return gm;
  }
  // Counts the elements still meant to be there; those asked to be destroyed can stay in the list
  // for a while and are skipped.
  size_t Children(const char* parent) {
    size_t n = 0;
    for (auto& c : Find(std::string("/Canvas/") + parent)->children())
      if (!c->destroyRequested()) ++n;
    return n;
  }
  // Unlike Children, the index counts elements that are being destroyed too. After a change of
  // card, step once before reading, or index 0 may still be the old card's. A missing element
  // throws from at().
  std::string Label(const char* parent, size_t index, size_t child) {
    auto& kids = Find(std::string("/Canvas/") + parent)->children();
    return kids.at(index)->children().at(child)->GetComponent<Text>()->text;
  }
  Vector2 Cell() { return Find("/Canvas/S")->GetComponent<GridLayoutGroup>()->cellSize; }
  // Effects are spawned as scene roots, so this looks there and not under the canvas.
  size_t Effects(const std::string& name) {
    size_t n = 0;
    for (auto& root : engine->activeScene().roots())
      if (root->name == name && !root->destroyRequested()) ++n;
    return n;
  }
  bool Active(const char* path) { return Find(path)->activeSelf(); }

  GameManager* gm = nullptr;
};

TEST_F(FlashCardTest, AThreeSyllableCardBuildsOnItsTimeline) {
  // The real letter deck: H is harimau, ha-ri-mau.
  Open("{ include: data/huruf.yaml }", "          flashCardIndex: 7");
  // Index 7 counts from zero, so it is the eighth letter, H. The syllables come at 0, 1 and 2 s,
  // the word at 3 s and the confetti 4 s after the word.
  gm->StartGenerator();
  EXPECT_TRUE(gm->isLoaded);
  EXPECT_EQ(Children("A"), 1u);
  EXPECT_EQ(Label("A", 0, 1), "H");
  EXPECT_EQ(Children("P"), 1u);
  EXPECT_EQ(Children("S"), 1u);  // t = 0: the first syllable
  EXPECT_EQ(Label("S", 0, 0), "ha");
  RunFor(1.0);
  EXPECT_EQ(Children("S"), 2u);
  RunFor(1.0);
  ASSERT_EQ(Children("S"), 3u);
  EXPECT_EQ(Label("S", 2, 0), "mau");
  EXPECT_EQ(Children("W"), 0u);
  EXPECT_FALSE(Log::Contains(GameManager::kWordLogLine));
  RunFor(1.0);  // t = 3
  // The row is 210 wide and holds three syllables: 210 / 3 = 70. The height becomes the row's own
  // 50.
  EXPECT_EQ(Cell().x, 70.f);
  EXPECT_EQ(Cell().y, 50.f);
  EXPECT_EQ(Children("W"), 1u);
  EXPECT_EQ(Label("W", 0, 0), "harimau");
  EXPECT_TRUE(Log::Contains(GameManager::kWordLogLine));
  // This stops at 6.9 s, just short of the confetti at 7.
  RunFor(3.9);
  EXPECT_EQ(Effects("PE_Confetti (GameObject)"), 0u);
  RunFor(0.15);  // t = 7
  EXPECT_EQ(Effects("PE_Confetti (GameObject)"), 1u);
  EXPECT_EQ(SilentAudio::Get().PlaysOf("confetti").size(), 1u);
  EXPECT_EQ(gm->spawnPosition, (Vector3{0, 4, 0}));

  // The syllables alternate their colours; each says itself as it rises, in order.
  auto* scripts = Find("/Canvas/S");
  // With two colours the third syllable starts again at the first: red, blue, red.
  EXPECT_EQ(scripts->children()[0]->children()[0]->GetComponent<Text>()->color, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(scripts->children()[1]->children()[0]->GetComponent<Text>()->color, (Color32{0, 0, 255, 255}));
  EXPECT_EQ(scripts->children()[2]->children()[0]->GetComponent<Text>()->color, (Color32{255, 0, 0, 255}));
  std::vector<std::string> spoken;
  // The record is in playing order, so this checks both which voices were heard and their
  // sequence.
  for (auto& p : SilentAudio::Get().record()) spoken.push_back(p.clip);
  EXPECT_THAT(spoken, testing::ElementsAre("huruf_h", "sk_ha", "sk_ri", "sk_mau", "harimau", "confetti"));
  // The word's appearance ended the card: navigation is open again.
  EXPECT_FALSE(gm->isLoaded);
}

TEST_F(FlashCardTest, TheRowFitsItsCellWidthToTheSyllableCountOnceTheyAreOut) {
  // One, two and three syllables share the 210: 210, 105, 70. Four stay at 70 rather than 52.5,
  // and an empty list gets 70 as well.
  const struct {
    const char* syllables;
    float width;
  } cases[] = {{"[ka]", 210}, {"[ka, ta]", 105}, {"[ka, ta, ku]", 70}, {"[ka, ta, ku, pu]", 70}, {"[]", 70}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.syllables);
    // The stored word differs from every joined one, so finding it later would mean it was not
    // replaced.
    Open("[" + Card("K", std::string("[ { word: stored, sukuKata: ") + c.syllables + " } ]") + "]");
    gm->StartGenerator();
    // With no syllables to wait for, the new width is set at once; otherwise the 33 from the scene
    // holds until the row is complete.
    EXPECT_EQ(Cell().x, c.syllables == std::string("[]") ? 70.f : 33.f);  // the scene's own size while they come
    // Long enough for the slowest case: four syllables at 0, 1, 2 and 3 s, then the word and the
    // layout at 4 s.
    RunFor(4.05);
    EXPECT_EQ(Cell().x, c.width);
    EXPECT_EQ(Cell().y, 50.f);
    // The word is the syllables joined; the stored text is replaced.
    std::string joined = c.syllables == std::string("[]") ? "" : Label("W", 0, 0);
    EXPECT_EQ(gm->flashCard[0].words[0].word, joined);
  }
  EXPECT_EQ(Label("W", 0, 0), "");  // the last case: no syllables, an empty word
}

TEST_F(FlashCardTest, ACardWithoutWordsGoesStraightToItsWordAndConfetti) {
  // No words at all is a different case from a word with an empty syllable list: here the row
  // keeps its 33, there it becomes 70.
  Open("[" + Card("Q", "[]") + "]");
  gm->StartGenerator();
  EXPECT_EQ(Children("S"), 0u);
  EXPECT_EQ(Children("W"), 1u);
  EXPECT_EQ(Cell().x, 33.f);  // no layout change
  EXPECT_TRUE(Log::Contains(GameManager::kWordLogLine));
  // The word came at 0 s, so the confetti is due at 4 s.
  RunFor(4.05);
  EXPECT_EQ(Effects("PE_Confetti (GameObject)"), 1u);
}

TEST_F(FlashCardTest, NavigationIsLockedWhileACardBuildsAndStopsAtTheEnds) {
  Open("[" + Card("a", "[ { sukuKata: [a] } ]") + ", " + Card("b", "[ { sukuKata: [b] } ]") + "]");
  gm->StartGenerator();
  EXPECT_EQ(Label("A", 0, 1), "a");  // exactly as stored
  gm->NextFlashCard();               // ignored, not queued
  // Asked for again while the card is still building; the lock covers this call as well as the
  // move.
  gm->StartGenerator();
  RunFor(0.5);
  EXPECT_EQ(gm->flashCardIndex, 0);
  EXPECT_FALSE(Active("/Canvas/Next"));
  // At 2.5 s the single syllable's word, due at 1 s, is long out.
  RunFor(2.0);  // the word appears and unlocks
  EXPECT_FALSE(gm->isLoaded);
  EXPECT_FALSE(Active("/Canvas/Prev"));  // index 0: hidden again by the frame step
  EXPECT_TRUE(Active("/Canvas/Next"));
  gm->PreviousFlashCard();  // at the first card: nothing
  EXPECT_FALSE(gm->isLoaded);
  gm->NextFlashCard();
  EXPECT_EQ(gm->flashCardIndex, 1);
  // Gives the old elements a frame to leave the list, so that index 0 is the new card's letter.
  Step();
  EXPECT_EQ(Children("A"), 1u);  // the old card's elements are gone
  EXPECT_EQ(Label("A", 0, 1), "b");
  RunFor(2.5);
  EXPECT_FALSE(Active("/Canvas/Next"));
  EXPECT_TRUE(Active("/Canvas/Prev"));
  gm->NextFlashCard();  // at the last card: nothing
  // Had the call begun a card, the lock would be closed again.
  EXPECT_FALSE(gm->isLoaded);
  EXPECT_EQ(gm->flashCardIndex, 1);
}

TEST_F(FlashCardTest, TheNumberCardAtIndexFourCountsFivePictures) {
  Open("{ include: data/nombor.yaml }", "          flashCardIndex: 4\n          learnType: numbers\n          pictureGo: template:card_number_picture");
  gm->StartGenerator();
  EXPECT_EQ(Label("A", 0, 1), "5");
  EXPECT_EQ(Children("P"), 1u);
  // The pictures are made at 0, 0.1, 0.2, 0.3 and 0.4 s, so all five exist by 0.45 s.
  RunFor(0.45);
  EXPECT_EQ(Children("P"), 5u);  // 0.1 s apart
  EXPECT_EQ(Children("S"), 0u);
  // Each picture pops in a second after the one before, with the card's pop.
  RunFor(0.1);
  // At 0.55 s the second picture exists but is still scaled to nothing, waiting for its turn to
  // pop.
  EXPECT_EQ(Find("/Canvas/P")->children()[1]->transform().localScale.x, 0.f);
  RunFor(4.0);  // t = 4.55: the fifth picture began its pop at 4.5
  EXPECT_EQ(Children("S"), 1u);  // and the syllables of li-ma follow at once
  // At 4.95 s the last pop, begun at 0.5 + 4 * 1 = 4.5 s, has been heard too.
  RunFor(0.4);
  EXPECT_EQ(SilentAudio::Get().PlaysOf("pop").size(), 5u);
  auto pops = SilentAudio::Get().PlaysOf("pop");
  // Starts fall on frames, so the tolerance is a little more than one frame of 1/60 s.
  EXPECT_NEAR(pops[1]->start - pops[0]->start, 1.0, 0.02);
}

TEST_F(FlashCardTest, ACharacterReplacesThePictureAndGoesWithTheNextLetterCard) {
  Open("[ { alphabet: A, picture: pic:rooster, goAnimation: template:char_ayam, words: [ { sukuKata: [a] } ] }, " +
       Card("B", "[ { sukuKata: [bo] } ]") + "]");
  gm->StartGenerator();
  GameObject* character = GameObject::FindWithTag(GameManager::kCharacterTag);
  ASSERT_NE(character, nullptr);
  // The picture's element is still made, but its image is left empty so that only the character
  // shows.
  EXPECT_EQ(Find("/Canvas/P")->children()[0]->children()[1]->GetComponent<VectorImage>()->sprite, nullptr);
  // Runs past the word at 1 s, because the next call would be ignored while the card is locked.
  RunFor(2.5);
  gm->NextFlashCard();
  Step();
  EXPECT_EQ(GameObject::FindWithTag(GameManager::kCharacterTag), nullptr);
  // Card B names no character, so its own picture is shown again.
  EXPECT_NE(Find("/Canvas/P")->children()[0]->children()[1]->GetComponent<VectorImage>()->sprite, nullptr);
}

TEST_F(FlashCardTest, AutoPlayAdvancesTwoSecondsAfterACardAndStopsAtTheLast) {
  Open("[" + Card("a", "[ { sukuKata: [a] } ]") + ", " + Card("b", "[ { sukuKata: [b] } ]") + "]",
       "          flagAutoPlay: true");
  // The button's children follow the flag in the frame step, so one is needed before looking.
  Step();
  EXPECT_FALSE(Find("/Canvas/Auto/Off")->activeSelf());
  gm->StartGenerator();
  // The word appears 1 s in; its presentation ends 0.85 s later and auto play waits 2 s more.
  RunFor(3.8);
  EXPECT_EQ(gm->flashCardIndex, 0);
  // The move is due at 1 + 0.85 + 2 = 3.85 s, between the checks at 3.8 and 3.9 s.
  RunFor(0.1);
  EXPECT_EQ(gm->flashCardIndex, 1);
  // Well past the 3.85 s the second card would need to bring on another move.
  RunFor(10);
  EXPECT_EQ(gm->flashCardIndex, 1);  // the last card: no wrap
  EXPECT_TRUE(gm->flagAutoPlay);
}

TEST_F(FlashCardTest, TurningAutoPlayOffInTheWaitCancelsButOffAndOnDoesNot) {
  Open("[" + Card("a", "[]") + ", " + Card("b", "[]") + ", " + Card("c", "[]") + "]", "          flagAutoPlay: true");
  auto* autoPlay = Find("/Canvas/Auto")->AddComponent<AutoPlay>();
  // Starts the two-second wait directly, with no card built first, so the times below count from
  // this call.
  autoPlay->CheckAutoPlay();
  RunFor(1.0);
  gm->ToggleAutoPlay();
  // Now at 2.1 s, just past the end of the wait, with the flag off.
  RunFor(1.1);
  EXPECT_EQ(gm->flashCardIndex, 0);

  gm->ToggleAutoPlay();
  autoPlay->CheckAutoPlay();
  RunFor(1.0);
  // Off and on again halfway through the wait: the flag is on when the two seconds end, and the
  // move still happens.
  gm->ToggleAutoPlay();
  gm->ToggleAutoPlay();
  RunFor(1.1);
  EXPECT_EQ(gm->flashCardIndex, 1);
}

TEST_F(FlashCardTest, TheLetterAndWordVoicesAreASecondApart) {
  Open("[" + Card("a", "[ { sukuKata: [a, yam], audioWord: voice:ayam } ]") + "]");
  // Called directly, without building the card, so these are the only voices. The 1.5 s run leaves
  // room for the second one.
  gm->PlayAudioClipAlphabetAndWord();
  RunFor(1.5);
  auto letter = SilentAudio::Get().PlaysOf("huruf_a");
  auto word = SilentAudio::Get().PlaysOf("ayam");
  ASSERT_EQ(letter.size(), 1u);
  ASSERT_EQ(word.size(), 1u);
  EXPECT_NEAR(word[0]->start - letter[0]->start, 1.0, 1e-4);
}

TEST_F(FlashCardTest, AMissingTemplateOrEffectIsReportedAndTheCardGoesOnWithoutIt) {
  Open("[" + Card("a", "[]") + "]");
  // Drops whatever loading logged, so the list below is only what these calls report.
  Log::Clear();
  gm->alphabetGo = nullptr;
  gm->pictureGo = nullptr;
  // The letter and the number are both made from alphabetGo, which is why its message is expected
  // twice.
  gm->GenerateAlphabet();
  gm->GenerateNumber();
  gm->GenerateAlphabetPicture();
  gm->SpawnParticleEffect({0, 0, 0}, 99);
  // Index 1 is in range but its slot is now empty, and that has a message of its own, apart from
  // an index past the end.
  gm->ParticleEffectPrefabs[1] = nullptr;
  gm->SpawnParticleEffect({0, 0, 0}, 1);
  EXPECT_THAT(Log::Errors(), ::testing::ElementsAre(
                                 "GameManager: alphabetGo has no template; the card is shown without it",
                                 "GameManager: alphabetGo has no template; the card is shown without it",
                                 "GameManager: pictureGo has no template; the card is shown without it",
                                 "GameManager: no particle effect 99 (the scene lists 3)",
                                 "GameManager: particle effect 1 has no template"));
}

TEST_F(FlashCardTest, FireworksGoOffFiveTimesFromOneSecondOnAndEffectsKeepTheirLifetimes) {
  Open("[" + Card("a", "[]") + "]");
  gm->StartCoroutine(gm->IESpawnParticleEffect(0.f));
  RunFor(1.25);
  EXPECT_EQ(SilentAudio::Get().PlaysOf("firework").size(), 0u);
  RunFor(1.3);  // 1.3, 1.6, 1.9, 2.2, 2.5
  EXPECT_EQ(SilentAudio::Get().PlaysOf("firework").size(), 5u);
  EXPECT_EQ(Effects("PE_Confetti (GameObject)"), 0u);  // never the confetti
  // Now at 5.55 s: a ring from the last firework at 2.5 s has ended by 5.0 s.
  RunFor(3.0);  // the show's own effects are gone

  gm->SpawnParticleEffect({1, 2, 0}, 1);
  gm->SpawnParticleEffect({1, 2, 0}, 1);
  gm->SpawnParticleEffect({0, 0, 0}, 2);
  // Bursts have lifetime 0 and are not removed, so any left by the show are counted in along with
  // the new one. The check at the end compares with this number, not with 1.
  size_t bursts = Effects("PE_FireworkBurst (GameObject)");
  // The rings live 2.5 s, so 2.45 s finds both and 0.1 s more finds neither.
  RunFor(2.45);
  EXPECT_EQ(Effects("PE_FireworkRing (GameObject)"), 2u);  // two spawns in a frame: two of one name
  RunFor(0.1);
  EXPECT_EQ(Effects("PE_FireworkRing (GameObject)"), 0u);
  EXPECT_EQ(Effects("PE_FireworkBurst (GameObject)"), bursts);  // lifetime 0: stays
}

}  // namespace
}  // namespace tunas::test
