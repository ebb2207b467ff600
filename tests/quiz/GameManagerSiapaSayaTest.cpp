// The quiz controller with the game's own quiz templates: questions and their answer rows over
// time, the right and wrong answers through the cards' own click bindings, the award and the
// game-over sequence, and the six kinds' cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "audio/PlayAudio.h"
#include "learning/PlayParticleEffect.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorImage.h"
#include "quiz/FlashCardID.h"
#include "quiz/GameManagerSiapaSaya.h"
#include "rewards/StarManager.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

using GameType = GameManagerSiapaSaya::GameType;

// What QuizScene needs to set up one kind of quiz: the member name as the scene text spells it and
// the names of the question and answer templates. The pointers refer to string literals, so a Kind
// can be copied and kept freely.
struct Kind {
  const char* member;
  const char* question;
  const char* answer;
};

// Small and big letters share both templates, so only the gameType tells them apart. The before
// and after kinds share the question template and differ in the answer. The return after the
// switch is reached only by a value that is not one of the listed kinds.
Kind KindOf(GameType type) {
  switch (type) {
    case GameType::siapaSaya:
      return {"siapaSaya", "kuiz_soalan_gambar_siapa", "kuiz_jawapan_gambar_siapa"};
    case GameType::colorMatching:
      return {"colorMatching", "kuiz_soalan_gambar_warna", "kuiz_jawapan_gambar_warna"};
    case GameType::smallAlphabet:
      return {"smallAlphabet", "kuiz_soalan_huruf", "kuiz_jawapan_huruf"};
    case GameType::bigAlphabet:
      return {"bigAlphabet", "kuiz_soalan_huruf", "kuiz_jawapan_huruf"};
    case GameType::hurufSebelum:
      return {"hurufSebelum", "kuiz_soalan_huruf", "kuiz_jawapan_sebelum"};
    case GameType::hurufSelepas:
      return {"hurufSelepas", "kuiz_soalan_huruf", "kuiz_jawapan_selepas"};
  }
  return {};
}

// A deck of n letters A, B, C ... in order, each with its own colour.
std::string Letters(int n) {
  std::string deck = "[";
  // Names are single capitals as long as n is at most 26. The voice follows the same index, so
  // entry 0 is "A" with huruf_a and entry 2 is "C" with huruf_c.
  for (int i = 0; i < n; ++i) {
    char letter = static_cast<char>('A' + i);
    // The red part is 10 + i, which gives each entry a colour of its own: entry 3 has red 13. A
    // card's colour can therefore be traced back to its entry.
    deck += std::string(i ? ", " : "") + "{ name: \"" + letter + "\", color: [" + std::to_string(10 + i) +
            ", 20, 30, 255], picture: pic:rooster, audioAlphabet: voice:huruf_" +
            static_cast<char>('a' + i % 26) + " }";
  }
  return deck + "]";
}

// The deck and the extra text are placed inside the GameManagerSiapaSaya settings. Extra must
// therefore bring its own ten spaces of indentation, but no line break at its end, as one follows.
// The answer row starts with cells of 10 x 10, so that a test can see the quiz choosing another
// size.
std::string QuizScene(GameType type, const std::string& deck, const std::string& extra) {
  Kind k = KindOf(type);
  return std::string(R"(
objects:
  - name: Main Camera
    components: [ { Camera: { orthographicSize: 5 } } ]
  - name: _SCRIPTS_
    components:
      - GameManagerSiapaSaya:
          parentPicture: /Canvas/P
          parentSukuKata: /Canvas/J
          pictureGo: template:)") +
         k.question + R"(
          sukuKataGo: template:)" +
         k.answer + R"(
          goQuestionPoint: [/Canvas/Q0, /Canvas/Q1, /Canvas/Q2]
          color: ["#000000", "#111111", "#222222", "#333333"]
          teacher: /Canvas/Guru
          clipCompliment: [voice:bagus, voice:pandai, voice:hebat, voice:tahniah]
          clipSoalan: voice:soalan_huruf_kecil
          panelGameOver: /Canvas/GameOver
          textCurrentQuestion: /Canvas/Progress
          star: [/Canvas/GameOver/S1/Star, /Canvas/GameOver/S2/Star, /Canvas/GameOver/S3/Star]
          clipFirework: sfx:firework
          clipConfettiBlast: sfx:confetti
          ParticleEffectPrefabs: [template:fx_confetti, template:fx_firework_ring, template:fx_firework_burst]
          ParticleEffectLifetimes: [5, 2.5, 0]
          gameType: )" +
         k.member + R"(
          flashCard: )" +
         deck + "\n" + extra + R"(
      - PlayAudio: {}
      - PlayParticleEffect: { ParticleEffectPrefabs: [template:fx_firework_stars], ParticleEffectLifetimes: [2] }
      - StarManager: {}
  - name: Canvas
    rect: {}
    components: [ { Canvas: {} } ]
    children:
      - { name: J, rect: { sizeDelta: [1200, 300] }, components: [ { GridLayoutGroup: { cellSize: [10, 10] } } ] }
      - { name: P, rect: { sizeDelta: [200, 200] } }
      - { name: Q0, rect: { anchoredPosition: [-300, 200] } }
      - { name: Q1, rect: { anchoredPosition: [0, 200] } }
      - { name: Q2, rect: { anchoredPosition: [300, 200] } }
      - { name: Progress, rect: {}, components: [ { Text: {} } ] }
      - name: Guru
        rect: {}
        components:
          - Tween: { id: appear, type: Scale, to: [2, 2, 1], duration: 0.2, autoPlay: false }
          - Tween: { id: dissapear, type: Scale, to: [1, 1, 1], duration: 0.2, autoPlay: false }
      - name: GameOver
        active: false
        rect: {}
        children:
          - { name: S1, rect: {}, children: [ { name: Star, active: false, rect: {} } ] }
          - { name: S2, rect: {}, children: [ { name: Star, active: false, rect: {} } ] }
          - { name: S3, rect: {}, children: [ { name: Star, active: false, rect: {} } ] }
)";
}

// Open loads a scene and runs the frame in which the first question starts. From there the tests
// let time pass with RunFor, find cards by the id in their FlashCardID and click them through the
// button's own binding. What follows is read from the quiz's counters, the scene, the recorded
// sounds and the stored stars.
class GameManagerSiapaSayaTest : public EngineTest {
 protected:
  GameManagerSiapaSayaTest() {
    SilentAudio::Get().Clear();
    PreferenceStore::SetFloat("Sfx Volume", 1.0f);
    // A fixed seed makes the questions and the order of the cards the same on every run.
    Random::Seed(7);
  }
  // Opens the quiz and runs its first frame, where the first question starts.
  GameManagerSiapaSaya* Open(GameType type, const std::string& deck, const std::string& extra = "") {
    Load(QuizScene(type, deck, extra));
    Step();
    quiz = GameManagerSiapaSaya::Instance();
    EXPECT_NE(quiz, nullptr);
    return quiz;
  }
  // Lists the cards in the order in which they stand under the parent. Cards already marked for
  // destruction are passed over, as those of the last question can still be attached for a moment.
  // The pointers are borrowed from the scene and end with the cards.
  std::vector<GameObject*> Cards(const char* parent) {
    std::vector<GameObject*> out;
    for (auto& c : Find(std::string("/Canvas/") + parent)->children())
      if (!c->destroyRequested()) out.push_back(c.get());
    return out;
  }
  // Keeps the order of the row, which the tests on the placing of the right card depend on. Every
  // child of the parent must carry a FlashCardID.
  std::vector<int> Ids(const char* parent = "J") {
    std::vector<int> ids;
    for (GameObject* c : Cards(parent)) ids.push_back(c->GetComponent<FlashCardID>()->id);
    return ids;
  }
  // The letter is the text on the card's second child. The call to at throws if the card has fewer
  // children.
  static std::string Shown(GameObject* card) { return card->children().at(1)->GetComponent<Text>()->text; }
  // The index the answers are judged against.
  int Target() const {
    // The before and after kinds ask for a letter that is not among those shown, so they keep the
    // index of the answer apart from flashCardIndex.
    bool sebelumSelepas =
        quiz->gameType == GameType::hurufSebelum || quiz->gameType == GameType::hurufSelepas;
    return sebelumSelepas ? quiz->sebelumSelepasIndex : quiz->flashCardIndex;
  }
  // A click on an answer card through its template's binding.
  void Click(GameObject* card) { card->GetComponent<Button>()->onClick.Invoke(); }
  // Returns the first card in the row that is right, or the first that is wrong. The result is
  // null while no such card has been built, which one test uses to wait for the right card.
  GameObject* Card(bool right) {
    for (GameObject* c : Cards("J"))
      if ((c->GetComponent<FlashCardID>()->id == Target()) == right) return c;
    return nullptr;
  }
  // Looks only at the roots of the scene and matches the full name, so an effect placed under
  // another object is not counted.
  size_t Effects(const std::string& name) {
    size_t n = 0;
    for (auto& root : engine->activeScene().roots())
      if (root->name == name && !root->destroyRequested()) ++n;
    return n;
  }
  int Stored() { return PreferenceStore::GetInt(StarManager::kTotalStarKey); }

  GameManagerSiapaSaya* quiz = nullptr;
};

TEST_F(GameManagerSiapaSayaTest, AQuestionBuildsItsRowOfCardsOneEveryFifthOfASecond) {
  // A row of four comes out at 0, 0.2, 0.4 and 0.6 s, and isLoaded falls at 0.8 s. The waits below
  // stop just after these moments, at 0.21, 0.61 and 0.81 s.
  Open(GameType::siapaSaya, Letters(8), "          totalSetOfAnswer: 4");
  EXPECT_TRUE(quiz->isLoaded);
  EXPECT_EQ(Cards("P").size(), 1u);
  EXPECT_EQ(Cards("J").size(), 1u);  // the first at once
  EXPECT_EQ(Find("/Canvas/Progress")->GetComponent<Text>()->text, "1 / 10");
  EXPECT_EQ(Find("/Canvas/J")->GetComponent<GridLayoutGroup>()->cellSize.x, 100.f);
  RunFor(0.21);
  EXPECT_EQ(Cards("J").size(), 2u);
  RunFor(0.4);
  EXPECT_EQ(Cards("J").size(), 4u);
  EXPECT_TRUE(quiz->isLoaded);  // falls 0.2 s after the last card
  RunFor(0.2);
  EXPECT_FALSE(quiz->isLoaded);

  // The question: the picture of entry flashCardIndex in palette tint 0 on palette 1.
  GameObject* question = Cards("P")[0];
  EXPECT_EQ(question->GetComponent<FlashCardID>()->id, quiz->flashCardIndex);
  EXPECT_EQ(question->GetComponent<VectorImage>()->color, (Color32{0x11, 0x11, 0x11, 255}));
  EXPECT_EQ(question->children()[1]->GetComponent<VectorImage>()->color, (Color32{0, 0, 0, 255}));
  // Answers: distinct entries, the target among them, each named and coloured by its entry.
  std::vector<int> ids = Ids();
  // A set drops repeated ids, so a size of 4 means that no entry appears twice in the row.
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 4u);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), quiz->flashCardIndex), 1);
  // Compares the order too: the quiz notes the entries in the order in which the cards stand.
  EXPECT_EQ(quiz->collectionOfAnswerUsed, ids);
  for (GameObject* card : Cards("J")) {
    int id = card->GetComponent<FlashCardID>()->id;
    EXPECT_EQ(card->GetComponent<VectorImage>()->color, quiz->flashCard[id].color);
    EXPECT_EQ(card->children()[2]->children()[1]->GetComponent<Text>()->text, quiz->flashCard[id].name);
  }
}

TEST_F(GameManagerSiapaSayaTest, RowsOfEachSizeGetTheirCellsAndTheRightCardAnywhere) {
  // The sizes lie on both sides of the change in cell size: up to 3 cards get cells of 90, and 4
  // or more get cells of 100.
  const struct {
    int cards;
    float cell;
  } cases[] = {{1, 90}, {3, 90}, {4, 100}, {6, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    Open(GameType::smallAlphabet, Letters(8), "          totalSetOfAnswer: " + std::to_string(c.cards));
    std::vector<int> seenAt(static_cast<size_t>(c.cards), 0);
    for (int question = 0; question < 120; ++question) {
      // Open has already started the first question, so only the later ones are started by hand.
      if (question) quiz->StartGenerator();
      // Each card takes 0.2 s, including the wait after the last one. Six cards need 1.2 s, and
      // the extra 0.05 s makes sure that isLoaded has fallen.
      RunFor(0.2 * c.cards + 0.05);
      ASSERT_FALSE(quiz->isLoaded);
      std::vector<int> ids = Ids();
      ASSERT_EQ(ids.size(), static_cast<size_t>(c.cards));
      EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
      // The distance from the start of the list is the right card's place in the row, counted from
      // 0.
      seenAt[static_cast<size_t>(std::find(ids.begin(), ids.end(), quiz->flashCardIndex) - ids.begin())]++;
    }
    EXPECT_EQ(Find("/Canvas/J")->GetComponent<GridLayoutGroup>()->cellSize.y, c.cell);
    // Equal chances: about 120 / cards each.
    for (int n : seenAt) EXPECT_GT(n, 120 / c.cards / 2);
  }
}

TEST_F(GameManagerSiapaSayaTest, RightAndWrongClicksAreJudgedAndCounted) {
  Open(GameType::siapaSaya, Letters(6));
  RunFor(0.7);
  GameObject* wrong = Card(false);
  // The same wrong card is clicked twice, so the count of 2 and the two voices show that a wrong
  // answer does not lock its card.
  Click(wrong);
  Click(wrong);  // a wrong card counts at every click
  EXPECT_EQ(quiz->totalWrongAnswer, 2);
  EXPECT_TRUE(Log::Contains(FlashCardID::kWrongLogLine));
  EXPECT_EQ(SilentAudio::Get().PlaysOf("cuba_lagi").size(), 2u);
  EXPECT_FALSE(Log::Contains(FlashCardID::kRightLogLine));

  GameObject* right = Card(true);
  Click(right);
  EXPECT_TRUE(Log::Contains(FlashCardID::kRightLogLine));
  EXPECT_EQ(SilentAudio::Get().PlaysOf("jingle").size(), 1u);
  EXPECT_EQ(SilentAudio::Get().PlaysOf("confetti").size(), 1u);
  EXPECT_EQ(quiz->totalCorrectAnswer, 1);
  EXPECT_EQ(Effects("PE_Confetti (GameObject)"), 1u);
  EXPECT_EQ(quiz->spawnPosition, (Vector3{0, 4, 0}));
  // The reactions: the shadow shows in palette 2; the right card in palette 1 without its name.
  EXPECT_EQ(Cards("P")[0]->children()[1]->GetComponent<VectorImage>()->color,
            (Color32{0x22, 0x22, 0x22, 255}));
  EXPECT_EQ(right->GetComponent<VectorImage>()->color, (Color32{0x11, 0x11, 0x11, 255}));
  EXPECT_FALSE(right->children()[2]->activeSelf());
  EXPECT_TRUE(wrong->children()[2]->activeSelf());

  // Again on the right card: nothing, not even a log line. During the pause a wrong card counts.
  size_t lines = Log::Lines().size();
  Click(right);
  EXPECT_EQ(Log::Lines().size(), lines);
  EXPECT_EQ(quiz->totalCorrectAnswer, 1);
  RunFor(1.0);
  Click(wrong);
  EXPECT_EQ(quiz->totalWrongAnswer, 3);
  // The next question 2.5 s after the right answer, not before.
  RunFor(1.45);
  // The waits of 1.0 and 1.45 s add up to 2.45 s since the right click, just short of the pause.
  // The next 0.1 s passes the 2.5 s mark, and the second question begins.
  EXPECT_EQ(quiz->totalCurrentQuestion, 1);
  RunFor(0.1);
  EXPECT_EQ(quiz->totalCurrentQuestion, 2);
  EXPECT_EQ(Find("/Canvas/Progress")->GetComponent<Text>()->text, "2 / 10");
  Step();
  EXPECT_EQ(Cards("P").size(), 1u);  // the old cards are gone
}

TEST_F(GameManagerSiapaSayaTest, TheAwardFollowsTheWrongAnswersAndIsAddedAtTheEndOfTheShow) {
  // The cases stand at the borders of the award: no mistake gives 3 stars, 1 to 3 mistakes give 2,
  // and from 4 on there is 1, which 9 mistakes do not lower further.
  const struct { int wrong, stars; } cases[] = {{0, 3}, {1, 2}, {3, 2}, {4, 1}, {9, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wrong);
    // Stored stars, log lines and recorded sounds all outlive a scene. Without clearing them here,
    // the checks for 0 stars and for a single closing voice would see the results of the case
    // before.
    PreferenceStore::DeleteAll();
    Log::Clear();
    SilentAudio::Get().Clear();
    Open(GameType::colorMatching, Letters(5), "          totalQuestion: 1");
    RunFor(0.7);
    // Clicks the same wrong card again and again, which works because each click counts.
    for (int i = 0; i < c.wrong; ++i) Click(Card(false));
    Click(Card(true));  // the only question: straight to the ending
    EXPECT_EQ(quiz->totalStar, c.stars);
    EXPECT_TRUE(Log::Contains("total wrong = " + std::to_string(c.wrong) + " , totalStar = " +
                              std::to_string(c.stars) + " , total correct = 1 , total question solve 1"));
    // Stops at 0.95 s and then at 1.05 s after the right answer, so the panel must open in the
    // short stretch between them, around the first second.
    RunFor(0.95);
    EXPECT_FALSE(Find("/Canvas/GameOver")->activeSelf());
    RunFor(0.1);
    EXPECT_TRUE(Find("/Canvas/GameOver")->activeSelf());
    RunFor(1.0);
    EXPECT_TRUE(Find("/Canvas/GameOver/S1/Star")->activeSelf());
    // The star's burst is spawned where the star shows on screen (the centre), not at its pixels.
    Vector3 burst = PlayParticleEffect::Instance()->spawnPosition;
    EXPECT_NEAR(burst.x, 0, 0.05);
    EXPECT_NEAR(burst.y, 0, 0.05);
    // By now 2.05 s have passed, so this wait ends 0.05 s before 2 + totalStar. With 3 stars that
    // is 4.95 s, and the 0.1 s below leads to 5.05 s, when the stars must be stored and the
    // closing voice heard.
    RunFor(0.9 + c.stars - 1);
    EXPECT_EQ(Stored(), 0);  // not before 2 + totalStar seconds
    EXPECT_EQ(SilentAudio::Get().PlaysOf("tahniah").size(), 0u);
    RunFor(0.1);
    EXPECT_EQ(Stored(), c.stars);
    EXPECT_EQ(SilentAudio::Get().PlaysOf("tahniah").size(), 1u);
    EXPECT_EQ(Find("/Canvas/GameOver/S2/Star")->activeSelf(), c.stars >= 2);
    EXPECT_EQ(Find("/Canvas/GameOver/S3/Star")->activeSelf(), c.stars == 3);
    EXPECT_EQ(quiz->totalCurrentQuestion, 1);  // no second question is started
  }
}

TEST_F(GameManagerSiapaSayaTest, TenQuestionsThenFiveFireworksAndNoEleventh) {
  Open(GameType::bigAlphabet, Letters(6));
  for (int q = 1; q <= 10; ++q) {
    RunFor(0.7);
    EXPECT_EQ(Find("/Canvas/Progress")->GetComponent<Text>()->text, std::to_string(q) + " / 10");
    Click(Card(true));
    // The pause is left out after the tenth answer, so that the time taken below is the moment of
    // the last right click.
    if (q < 10) RunFor(2.5);
  }
  EXPECT_EQ(SilentAudio::Get().PlaysOf("bagus").size(), 0u);  // this teacher has no voice
  float end = Time::time();
  // Ends 0.05 s before the first firework is due. The next wait goes on to 2.55 s, just past the
  // fifth, so all five lie between 1.3 and 2.5 s after the last answer, on average 0.3 s apart.
  RunFor(1.25);
  EXPECT_EQ(SilentAudio::Get().PlaysOf("firework").size(), 0u);
  RunFor(1.3);
  auto fireworks = SilentAudio::Get().PlaysOf("firework");
  ASSERT_EQ(fireworks.size(), 5u);
  EXPECT_NEAR(fireworks[0]->start - end, 1.3, 0.02);
  EXPECT_NEAR(fireworks[4]->start - end, 2.5, 0.02);
  size_t shown = 0;
  for (auto& root : engine->activeScene().roots())
    if (root->name == "PE_FireworkRing (GameObject)" || root->name == "PE_FireworkBurst (GameObject)") {
      ++shown;
      Vector3 p = root->transform().position();
      // Each effect must appear inside a box around the middle, at most 2 to either side and 4 up
      // or down.
      EXPECT_TRUE(p.x >= -2 && p.x <= 2 && p.y >= -4 && p.y <= 4);
    }
  EXPECT_EQ(shown, 5u);  // never the confetti, entry 0
  // Well past the usual pause of 2.5 s, so an eleventh question would have started by now.
  RunFor(5);
  EXPECT_EQ(quiz->totalCurrentQuestion, 10);
  EXPECT_EQ(Find("/Canvas/Progress")->GetComponent<Text>()->text, "10 / 10");
  EXPECT_EQ(Stored(), 3);
}

TEST_F(GameManagerSiapaSayaTest, SmallAndBigLettersAskInOneCaseAndAnswerInTheOther) {
  for (GameType type : {GameType::smallAlphabet, GameType::bigAlphabet}) {
    // The names in the deck mix both cases on purpose. The case on a card therefore has to come
    // from the kind of quiz and not from the way the entry is written.
    Open(type, "[{ name: \"g\" }, { name: \"H\" }, { name: \"i\" }, { name: \"J\" }]");
    RunFor(0.7);
    bool small = type == GameType::smallAlphabet;
    std::string q = Shown(Cards("P")[0]);
    // Compares the text with its own first letter in the wanted case, so it passes only for a
    // single character that already has that case. For smallAlphabet the question is a capital and
    // the answers are small.
    EXPECT_EQ(q, small ? std::string(1, static_cast<char>(std::toupper(q[0])))
                       : std::string(1, static_cast<char>(std::tolower(q[0]))));
    for (GameObject* card : Cards("J")) {
      std::string a = Shown(card);
      EXPECT_EQ(std::islower(static_cast<unsigned char>(a[0])) != 0, small) << a;
    }
    EXPECT_EQ(SilentAudio::Get().PlaysOf("soalan_huruf_kecil").size(), 1u);
    // The recorder keeps its entries across the loaded scenes, so it is emptied for the second
    // kind to count 1 again.
    SilentAudio::Get().Clear();
  }
}

TEST_F(GameManagerSiapaSayaTest, BeforeAndAfterAskOnlyForLettersInsideTheDeck) {
  const int n = 6;
  for (GameType type : {GameType::hurufSebelum, GameType::hurufSelepas}) {
    SCOPED_TRACE(KindOf(type).member);
    Open(type, Letters(n));
    std::set<int> asked;
    // Sixty questions with four possible answers are enough for each one to turn up, and the fixed
    // seed keeps the outcome the same from run to run.
    for (int question = 0; question < 60; ++question) {
      if (question) quiz->StartGenerator();
      RunFor(1.15);  // 0.1 + 0.5, a letter, 0.5, the second letter and the first answer card
      std::vector<GameObject*> letters = Cards("P");
      ASSERT_EQ(letters.size(), 2u);
      int k = letters[0]->GetComponent<FlashCardID>()->id;
      EXPECT_EQ(letters[1]->GetComponent<FlashCardID>()->id, k + 1);
      // The letters k and k + 1 are shown. Before asks for k - 1 and after for k + 2: with k = 1
      // the answers are entry 0 and entry 3.
      int target = type == GameType::hurufSebelum ? k - 1 : k + 2;
      EXPECT_EQ(quiz->sebelumSelepasIndex, target);
      asked.insert(target);
      RunFor(0.6);
      // One case for the whole question.
      bool upper = std::isupper(static_cast<unsigned char>(Shown(letters[0])[0])) != 0;
      for (GameObject* card : Cards("J")) {
        // The first question letter sets the case, and every answer card has to match it, so that
        // the case gives no hint about the right answer.
        EXPECT_EQ(std::isupper(static_cast<unsigned char>(Shown(card)[0])) != 0, upper);
        // Only the right card speaks its letter.
        auto* id = card->GetComponent<FlashCardID>();
        EXPECT_EQ(id->clipAudio != nullptr, id->id == target);
      }
    }
    // With entries 0 to 5 the shown pair must leave room for its answer. Before can start at k = 1
    // to 4, which gives answers 0 to 3, while after can start at k = 0 to 3, which gives answers 2
    // to 5.
    if (type == GameType::hurufSebelum)
      EXPECT_EQ(asked, (std::set<int>{0, 1, 2, 3}));  // never the letter before the first
    else
      EXPECT_EQ(asked, (std::set<int>{2, 3, 4, 5}));  // never the letter after the last
  }
  // Two kinds with 60 questions each, and the question is spoken once for each of them.
  EXPECT_EQ(SilentAudio::Get().PlaysOf("soalan_huruf_kecil").size(),
            120u);  // also after the first question's cards are gone
}

TEST_F(GameManagerSiapaSayaTest, TheRightLetterFliesIntoTheGapAndTheLettersSpeakWhenPressed) {
  for (GameType type : {GameType::hurufSebelum, GameType::hurufSelepas}) {
    SCOPED_TRACE(KindOf(type).member);
    Open(type, Letters(5));
    RunFor(1.9);
    std::vector<GameObject*> letters = Cards("P");
    // The pair leaves its gap on the side that is asked for: before fills Q1 and Q2 and leaves Q0
    // open, while after fills Q0 and Q1 and leaves Q2 open.
    const char* first = type == GameType::hurufSebelum ? "/Canvas/Q1" : "/Canvas/Q0";
    const char* gap = type == GameType::hurufSebelum ? "/Canvas/Q0" : "/Canvas/Q2";
    EXPECT_EQ(letters[0]->transform().position(), Find(first)->transform().position());
    // A press says the letter; so does the right answer card, while the others have no voice.
    PointerEventData press;
    // Drops the spoken question, so that the record below holds nothing but the sounds of the
    // presses and can be read by index.
    SilentAudio::Get().Clear();
    letters[1]->GetComponent<FlashCardID>()->OnPointerDown(press);
    GameObject* right = Card(true);
    right->GetComponent<FlashCardID>()->OnPointerDown(press);
    Card(false)->GetComponent<FlashCardID>()->OnPointerDown(press);
    // Three presses but only two sounds, as the wrong answer card stays silent. The second sound
    // is the right card's own voice: for target 0 it is huruf_a, as Letters assigned it.
    ASSERT_EQ(SilentAudio::Get().record().size(), 2u);
    EXPECT_EQ(SilentAudio::Get().record()[1].clip, std::string("huruf_") + static_cast<char>('a' + Target()));

    Click(right);
    RunFor(1.05);
    Vector3 at = right->transform().position(), want = Find(gap)->transform().position();
    // The flight may still be settling after 1.05 s, so the card only has to be within half a unit
    // of the gap.
    EXPECT_NEAR(at.x, want.x, 0.5);
    EXPECT_NEAR(at.y, want.y, 0.5);
    EXPECT_EQ(quiz->totalCorrectAnswer, 1);
  }
}

TEST_F(GameManagerSiapaSayaTest, ARightAnswerBeforeTheRowIsBuiltReachesOnlyTheCardsAlreadyThere) {
  // Six cards need a full second to come out, which leaves time to answer in the middle of the
  // row.
  Open(GameType::colorMatching, Letters(10), "          totalSetOfAnswer: 6");
  GameObject* teacher = Find("/Canvas/Guru");
  // Step until the right card is out while later ones are still to come.
  while (!Card(true)) Step();
  size_t before = Cards("J").size();
  // If the right card is the sixth, no later cards remain and the case this test is about cannot
  // arise.
  if (before == 6) GTEST_SKIP() << "the right card came last with this seed";
  Click(Card(true));
  // The tween takes 0.2 s to bring the teacher from 1 to a scale of 2, so it has finished after
  // 0.25 s.
  RunFor(0.25);
  EXPECT_GT(teacher->transform().localScale.x, 1.9f);  // "appear" played
  RunFor(1.0);
  ASSERT_EQ(Cards("J").size(), 6u);  // the rest were still built
  std::vector<GameObject*> cards = Cards("J");
  // Sorts the row into three groups: the right card, which has grown, the wrong cards that were
  // there at the click, which have shrunk, and those at index before and later, which came too
  // late to react.
  for (size_t i = 0; i < cards.size(); ++i) {
    bool right = cards[i]->GetComponent<FlashCardID>()->id == Target();
    float scale = cards[i]->transform().localScale.x;
    if (right)
      EXPECT_GT(scale, 1.05f);  // "move center"
    else if (i < before)
      EXPECT_LT(scale, 0.85f) << i;  // "wrong"
    else
      EXPECT_NEAR(scale, 1.0f, 0.01f) << i;  // built after the answer: no reaction
  }
  // Takes the last card, or the first one if the last is the right one, so the click is a wrong
  // answer in either case. It must still be counted after the right answer.
  Click(cards.back() == Card(true) ? cards.front() : cards.back());
  EXPECT_EQ(quiz->totalWrongAnswer, 1);
  // The next question settles the teacher again.
  RunFor(1.5);
  // Since the right click 0.25 + 1.0 + 1.5 = 2.75 s have passed. The next question began at 2.5 s,
  // and the 0.2 s tween back to a scale of 1 has ended as well.
  EXPECT_LT(teacher->transform().localScale.x, 1.05f);
}

TEST_F(GameManagerSiapaSayaTest, ADeckTooSmallForItsRowGivesAnErrorAndAShorterRowInsteadOfHanging) {
  // Entries may not repeat within a row, so two entries can fill only two of the four places. The
  // row has to stop there with an error, and isLoaded still has to fall, or the quiz could not go
  // on.
  Open(GameType::siapaSaya, Letters(2), "          totalSetOfAnswer: 4");
  RunFor(1.0);
  EXPECT_EQ(Cards("J").size(), 2u);
  EXPECT_FALSE(quiz->isLoaded);
  EXPECT_FALSE(Log::Errors().empty());
  Click(Card(true));
  EXPECT_EQ(quiz->totalCorrectAnswer, 1);

  // Removes the error of the first half, so that the check at the end can be met only by the
  // second quiz.
  Log::Clear();
  // This kind needs three entries in a row, two to show and one to ask for. A deck of two can
  // offer no pair, so no letter appears.
  Open(GameType::hurufSelepas, Letters(2));
  RunFor(2.0);
  EXPECT_TRUE(Cards("P").empty());
  EXPECT_FALSE(Log::Errors().empty());
}

TEST_F(GameManagerSiapaSayaTest, ARowStillBuildingAfterThePauseDelaysTheNextQuestionInsteadOfLosingIt) {
  // The first of the 16 cards comes at once and the other 15 take 15 * 0.2 = 3.0 s, so isLoaded
  // falls after about 3.2 s, well after the 2.5 s pause has ended.
  Open(GameType::smallAlphabet, Letters(20), "          totalSetOfAnswer: 16");
  quiz->CorrectAnswerSiapaSaya();  // the bare pause, as a control may start it: 15 more cards to come over 3
                                   // s
  RunFor(2.6);
  // The pause is over but the row is not, so the next question is held back. At 2.6 + 0.7 = 3.3 s
  // the row is complete and the waiting question starts.
  EXPECT_EQ(quiz->totalCurrentQuestion, 1);
  RunFor(0.7);
  EXPECT_EQ(quiz->totalCurrentQuestion, 2);
}

}  // namespace
}  // namespace tunas::test
