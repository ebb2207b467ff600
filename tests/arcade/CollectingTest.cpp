// The letter and number collecting game with the game's own card and star templates: turns and
// their timing, how a game ends, the numbers variant, the collectable star and the award, the
// scenery, and the three ways of steering the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade/ClickToIncreaseSpeed.h"
#include "arcade/ClickToJump.h"
#include "arcade/FlashCardKumpulHuruf.h"
#include "arcade/MiniGameKumpulHuruf.h"
#include "arcade/PlayerMovePointClick.h"
#include "arcade/PropsMovement.h"
#include "arcade/Ship.h"
#include "arcade/StarToCollect.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/TextMesh.h"
#include "rewards/StarManager.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// Writes n slots, one unit apart, as YAML already indented to sit under the children of Soalan.
// Huruf must stay the second child after Latar, and its TextMesh is what a landing card recolours.
std::string Slots(int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += "      - { name: S" + std::to_string(i) + ", position: [" + std::to_string(i) +
           ", 0, 0], components: [ { SpriteRenderer: { sprite: art:card_slot } } ],\n"
           "          children: [ { name: Latar },\n"
           "                      { name: Huruf, components: [ { TextMesh: { text: x } } ] } ] }\n";
  return out;
}

// Lists the same slots by path for listOfQuestionGo; for n = 3 it gives "/Soalan/S0, /Soalan/S1,
// /Soalan/S2". Call it with the count given to Slots, or the list and the objects no longer match.
std::string SlotPaths(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += std::string(i ? ", " : "") + "/Soalan/S" + std::to_string(i);
  return out;
}

// The words text is pasted in as a YAML list, so it needs its own brackets: "[KUCING]" is one word
// and "[]" is none. Cards come in at x = 6, the star end trigger stands at x = -10, and the player
// waits at (-6, 2), above the cards' path. Effects 0 to 2 and 3 to 7 use different templates so
// that tests can tell play from celebration.
std::string GameScene(const std::string& words, int totalQuestion, int slots = 12) {
  return R"(
objects:
  - name: Main Camera
    components: [ { Camera: { orthographicSize: 5 } } ]
  - name: _SCRIPTS_
    components:
      - MiniGameKumpulHuruf:
          parentQuestion: /PapanSoalan
          setOfQuestionWords: )" +
         words + R"(
          listOfQuestionGo: [)" +
         SlotPaths(slots) + R"(]
          clipHuruf: [voice:huruf_a, voice:huruf_b, voice:huruf_c]
          parentAnswer: /Jawapan
          flashCardAnswerPrefabs: template:kumpul_kad
          spawnAnswerPoints: [/TitikKad]
          clipCollect: sfx:collect
          clipCompliment: [voice:bagus, voice:pandai, voice:hebat, sfx:jingle]
          propsSpeed: 2
          totalQuestion: )" +
         std::to_string(totalQuestion) + R"(
          star: [/Panel/S1, /Panel/S2, /Panel/S3]
          starCollectedPoints: /TitikBintang
          starCollectedPrefab: template:kumpul_bintang
          clipCollectStar: sfx:star
          panelGameOver: /Panel
      - PlayAudio: {}
      # 0 to 2 during play, 3 to 7 the celebration
      - PlayParticleEffect:
          ParticleEffectPrefabs:
            [template:fx_firework_stars, template:fx_firework_stars, template:fx_firework_stars,
             template:fx_confetti, template:fx_confetti, template:fx_confetti, template:fx_confetti,
             template:fx_confetti]
          ParticleEffectLifetimes: [1, 1, 1, 9, 9, 9, 9, 9]
      - StarManager: {}
  - name: Soalan
    position: [-3, 4, 0]
    children:
)" + Slots(slots) +
         R"(
  - name: PapanSoalan
    children: [ { name: Lama } ]
  - name: Jawapan
  - { name: TitikKad, position: [6, 0, 0] }
  - { name: TitikBintang, position: [6, -3.5, 0] }
  - name: Hujung
    tag: star end
    position: [-10, 0, 0]
    components:
      - Rigidbody2D: { bodyType: Kinematic }
      - BoxCollider2D: { size: [1, 20], isTrigger: true }
  - name: Pemain
    tag: Player
    position: [-6, 2, 0]
    components: [ { Rigidbody2D: { bodyType: Kinematic } }, { CircleCollider2D: { radius: 0.5 } } ]
  - name: Panel
    active: false
    children: [ { name: S1, active: false }, { name: S2, active: false }, { name: S3, active: false } ]
)";
}

class CollectingTest : public EngineTest {
 protected:
  // The silent audio is shared between tests, so plays left by an earlier one would upset the
  // counts. The seed keeps random choices the same on each run.
  CollectingTest() {
    SilentAudio::Get().Clear();
    PreferenceStore::SetFloat("Sfx Volume", 1.0f);
    Random::Seed(3);
  }
  static int Plays(const char* clip) { return static_cast<int>(SilentAudio::Get().PlaysOf(clip).size()); }
  // Loads a fresh scene, runs one step and points game at the new instance, so a test may call it
  // several times. That one step counts towards the waits that tests measure afterwards.
  MiniGameKumpulHuruf* Open(const std::string& words, int totalQuestion, const std::string& scene = "test") {
    Load(GameScene(words, totalQuestion), scene);
    Step();
    game = MiniGameKumpulHuruf::Instance();
    EXPECT_NE(game, nullptr);
    return game;
  }
  // Objects marked for destruction can still be in the list of children, so they are filtered out.
  // Inactive ones are kept, which is why a caught card is still found after it has gone into its
  // slot.
  std::vector<GameObject*> Live(const char* parent) {
    std::vector<GameObject*> out;
    for (auto& c : Find(parent)->children())
      if (!c->destroyRequested()) out.push_back(c.get());
    return out;
  }
  // The last live child is the newest card. Between a catch and the next turn that is still the
  // caught card, and before the first turn it is null.
  GameObject* Card() {
    auto cards = Live("/Jawapan");
    return cards.empty() ? nullptr : cards.back();
  }
  // The player steps onto the current card; the contact comes with the next physics step.
  void CatchCard() {
    GameObject* card = Card();
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_NE(card, nullptr);
    Find("/Pemain")->transform().SetPosition(card->transform().position());
    Step();
    // The player goes back to its waiting place at once, so that it does not touch the next card
    // or star by accident.
    Find("/Pemain")->transform().SetPosition({-6, 2, 0});
  }
  std::vector<GameObject*> Stars() {
    std::vector<GameObject*> out;
    for (auto* s : Object::FindObjectsOfType<StarToCollect>()) out.push_back(s->gameObject());
    return out;
  }
  // The card template keeps its text on the second child, as the slots do. A template with fewer
  // children makes at() throw.
  static std::string Shown(GameObject* card) {
    return card->children().at(1)->GetComponent<TextMesh>()->text;
  }
  int Total() { return PreferenceStore::GetInt(StarManager::kTotalStarKey); }
  // The name must match in full, including the " (GameObject)" ending that spawned effects carry.
  size_t Roots(const std::string& name) {
    size_t n = 0;
    for (auto& root : engine->activeScene().roots())
      if (root->name == name && !root->destroyRequested()) ++n;
    return n;
  }
  // Counts lines equal to the whole text, so a message that merely contains it is not counted.
  size_t Logged(const std::string& line) {
    size_t n = 0;
    for (auto& l : Log::Lines())
      if (l == line) ++n;
    return n;
  }

  // Set by Open and replaced at each call. A test that calls Load directly leaves it null.
  MiniGameKumpulHuruf* game = nullptr;
};

TEST_F(CollectingTest, CardsComeOneSecondAfterTheStartAndAfterEachCatchCarryingTheNextLetter) {
  Open("[KUCING]", 10);
  EXPECT_EQ(Stars().size(), 1u);  // the collectable star is out from the start
  // With the step already made in Open this is just under one second; the 0.04 that follows
  // crosses it.
  RunFor(0.98);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_EQ(Live("/PapanSoalan").size(), 1u);
  RunFor(0.04);
  ASSERT_NE(Card(), nullptr);
  EXPECT_TRUE(Live("/PapanSoalan").empty());  // cleared at every turn
  EXPECT_EQ(game->questionWord, "KUCING");
  EXPECT_EQ(game->currentQuestionLetter, "K");
  EXPECT_EQ(Card()->GetComponent<FlashCardKumpulHuruf>()->letter, "K");
  EXPECT_EQ(Shown(Card()), "K");

  // The card scrolls left at propsSpeed while nobody catches it.
  float x = Card()->transform().position().x;
  RunFor(0.5);
  // At a propsSpeed of 2, half a second moves the card one unit.
  EXPECT_NEAR(Card()->transform().position().x, x - 1.0f, 0.05f);

  CatchCard();
  EXPECT_EQ(game->totalCorrectAnswer, 1);
  EXPECT_EQ(game->currentQuestionLetter, "U");
  EXPECT_EQ(Logged("correct"), 1u);
  GameObject* caught = Card();
  EXPECT_FALSE(caught->GetComponent<FlashCardKumpulHuruf>()->flag);
  // It flies into slot 0, which turns green with a grey letter when it lands.
  RunFor(0.45);
  // The flight takes about half a second: with the step made in CatchCard some 0.47 seconds have
  // passed here and the card is still on its way, while 0.1 later it has landed.
  EXPECT_NE(Find("/Soalan/S0")->GetComponent<SpriteRenderer>()->color, (Color32{0, 210, 19, 255}));
  RunFor(0.1);
  EXPECT_EQ(Find("/Soalan/S0")->GetComponent<SpriteRenderer>()->color, (Color32{0, 210, 19, 255}));
  EXPECT_EQ(Find("/Soalan/S0/Huruf")->GetComponent<TextMesh>()->color, (Color32{84, 84, 84, 255}));
  EXPECT_EQ(caught->transform().position(), Find("/Soalan/S0")->transform().position());
  EXPECT_FALSE(caught->activeSelf());  // gone into its slot
  EXPECT_EQ(Plays("collect"), 1);
  // The letter was K, yet the first clip of the list is the one expected.
  EXPECT_EQ(Plays("huruf_a"), 1);  // clipHuruf[0]
  // The next card 1 s after the catch, and the caught one gone with it.
  RunFor(0.4);
  // About 0.97 seconds have passed since the catch, so the caught card, though inactive, is still
  // the newest. The next 0.1 crosses the second. From then on caught is only compared as a pointer
  // and no longer read.
  EXPECT_EQ(Card(), caught);
  RunFor(0.1);
  ASSERT_NE(Card(), caught);
  EXPECT_EQ(Shown(Card()), "U");
}

// The words field is the YAML text with its brackets, and catches is the number of cards after
// which the game must be over.
struct Length {
  const char* words;
  int totalQuestion;
  int catches;
};

TEST_F(CollectingTest, AGameEndsAtTheWordsLengthOrAtTotalQuestionWhicheverComesFirst) {
  // The smaller number wins: five letters against 10 give 5 catches, twelve letters against 10
  // give 10, and six letters against 3 give 3.
  for (Length c : {Length{"[BUKU1]", 10, 5}, Length{"[ABCDEFGHIJKL]", 10, 10}, Length{"[ABCDEF]", 3, 3}}) {
    SCOPED_TRACE(c.words);
    Open(c.words, c.totalQuestion);
    // The log is emptied for each case, so that exactly one "Game Over" can be expected from it.
    Log::Clear();
    for (int k = 1; k <= c.catches; ++k) {
      // A little more than the one-second wait, which holds both for the first card and for the
      // one after a catch.
      RunFor(1.05);
      ASSERT_NE(Card(), nullptr);
      // Index 0 of the text is the opening bracket, so counting from 1 gives the letters directly:
      // for "[BUKU1]", k = 1 is B.
      EXPECT_EQ(Shown(Card()), std::string(1, c.words[k]));
      EXPECT_FALSE(game->flagGameOver);
      CatchCard();
    }
    EXPECT_TRUE(game->flagGameOver);
    EXPECT_TRUE(Find("/Panel")->activeSelf());
    EXPECT_EQ(game->totalStar, 3);
    EXPECT_EQ(Logged("Game Over"), 1u);
    RunFor(2);
    // The card that remains is the last one caught; it is a new turn that clears the old card, and
    // none follows.
    EXPECT_EQ(Live("/Jawapan").size(), 1u);  // no further card
    EXPECT_EQ(Logged("Game Over"), 1u);
  }
}

TEST_F(CollectingTest, ALetterWrittenInSeveralBytesIsOneCardAndOneTurn) {
  // É takes two bytes in UTF-8. Split by bytes the word would need three turns and show broken
  // text; split by letters it needs two.
  Open("[\"KÉ\"]", 10);
  RunFor(1.05);
  CatchCard();
  RunFor(1.05);
  ASSERT_NE(Card(), nullptr);
  EXPECT_EQ(Shown(Card()), "É");
  CatchCard();
  EXPECT_TRUE(game->flagGameOver);
  EXPECT_EQ(game->totalCorrectAnswer, 2);
}

TEST_F(CollectingTest, TheNumbersSceneCountsOneToTenWhateverTheWordAndTheWordStillLimitsTheTurns) {
  // The scene's name is what selects the numbers. All ten are prepared, but the three letters of
  // ABC end the game after the card 3.
  Open("[ABC]", 10, MiniGameKumpulHuruf::kNumbersScene);
  for (const char* number : {"1", "2", "3"}) {
    RunFor(1.05);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Shown(Card()), number);
    EXPECT_EQ(game->currentQuestionLetter, number);
    CatchCard();
  }
  EXPECT_TRUE(game->flagGameOver);
  ASSERT_EQ(game->questionLetters.size(), 10u);
  EXPECT_EQ(game->questionLetters[9], "10");
}

TEST_F(CollectingTest, TheAwardIsAddedWhenThePanelOpensThenItsStarsShowOneASecondWithPraiseAndABurst) {
  PreferenceStore::SetInt(StarManager::kTotalStarKey, 5);
  Open("[AB]", 10);
  for (int k = 0; k < 2; ++k) {
    RunFor(1.05);
    CatchCard();
  }
  // The 5 stars saved beforehand plus the award of 3. The same total is checked again at the end,
  // so showing the stars must not add to it.
  EXPECT_EQ(Total(), 8);  // at once, before any star of the panel shows
  EXPECT_FALSE(Find("/Panel/S1")->activeSelf());
  // The panel's stars are due about 0.5, 1.5 and 2.5 seconds after the last catch, so each wait
  // ends just after one of them. The praise is not yet due when the second shows.
  RunFor(0.52);
  EXPECT_TRUE(Find("/Panel/S1")->activeSelf());
  EXPECT_FALSE(Find("/Panel/S2")->activeSelf());
  RunFor(1.0);
  EXPECT_TRUE(Find("/Panel/S2")->activeSelf());
  EXPECT_EQ(Plays("jingle"), 0);
  RunFor(2.0);
  EXPECT_TRUE(Find("/Panel/S3")->activeSelf());
  // Effects 3 to 7 share the confetti template, so five are found whichever numbers are drawn; a
  // draw from 0 to 2 would leave fewer. Their lifetime of 9 seconds keeps them there to be
  // counted.
  EXPECT_EQ(Roots("PE_Confetti (GameObject)"), 5u);  // the celebration draws from effects 3 to 7 only
  EXPECT_EQ(Plays("jingle"), 1);  // clipCompliment[3], with a praise voice
  EXPECT_EQ(Plays("bagus") + Plays("pandai") +
                Plays("hebat"),
            1);
  EXPECT_EQ(Total(), 8);
}

TEST_F(CollectingTest, ACaughtStarAddsOneAtOnceAndIsReplacedUnlessTheGameIsOver) {
  Open("[A]", 10);
  GameObject* star = Stars().at(0);
  Find("/Pemain")->transform().SetPosition(star->transform().position());
  Step();
  EXPECT_EQ(Total(), 1);
  EXPECT_EQ(Plays("star"), 1);
  Find("/Pemain")->transform().SetPosition({-6, 2, 0});
  // The replacement comes about a tenth of a second after the catch, between this wait and the
  // next.
  RunFor(0.08);
  EXPECT_EQ(Stars().size(), 1u);
  RunFor(0.04);
  ASSERT_EQ(Stars().size(), 1u);
  EXPECT_NE(Stars()[0], star);

  // Enough time has passed since Open for the only card to be out. Catching it ends the one-letter
  // game and adds the award: 1 + 3 = 4.
  RunFor(1.0);
  CatchCard();
  ASSERT_TRUE(game->flagGameOver);
  EXPECT_EQ(Total(), 4);
  Find("/Pemain")->transform().SetPosition(Stars().at(0)->transform().position());
  Step();
  EXPECT_EQ(Total(), 5);  // still counted after game over...
  RunFor(0.3);
  EXPECT_TRUE(Stars().empty());  // ...but not replaced
}

TEST_F(CollectingTest, StarsAndMissedCardsComeBackFromTheRightAfterPassingTheLeftEdge) {
  Open("[AB]", 10);
  RunFor(1.05);
  GameObject* card = Card();
  GameObject* star = Stars().at(0);
  // At 2 units a second both would be at -10.2 after half a second. Instead they meet the star end
  // trigger, whose right side is at -9.5, and start again from x = 6, from where they can drift at
  // most one unit in the time left.
  card->transform().SetPosition({-9.2f, 0, 0});
  star->transform().SetPosition({-9.2f, -3.5f, 0});
  RunFor(0.5);
  EXPECT_GT(card->transform().position().x, 5.0f);
  EXPECT_GT(star->transform().position().x, 5.0f);
  EXPECT_EQ(Card(), card);  // the same card, still the one to catch
  CatchCard();
  EXPECT_EQ(game->totalCorrectAnswer, 1);
}

TEST_F(CollectingTest, BrokenContentLogsAnErrorAndNeverLeavesAGameWithoutAnEnd) {
  Open("[]", 10);
  // Longer than the wait for a first card, so one would be showing if the empty list had given a
  // word.
  RunFor(1.1);
  EXPECT_EQ(Card(), nullptr);
  
  // A word too short for the letters already collected ends the game instead of hanging.
  Open("[AB]", 10);
  RunFor(1.05);
  CatchCard();
  // The word is swapped after its first letter was caught. The next turn looks for a second letter
  // in "A", finds none, logs that and ends the game.
  game->setOfQuestionWords = {"A"};
  RunFor(1.05);
  EXPECT_TRUE(game->flagGameOver);
  EXPECT_TRUE(Log::Contains("has no letter 2"));
}

TEST_F(CollectingTest, RepositionQuestionCentresTheSlotsInARowOnePointFourApart) {
  Open("[AB]", 10);
  Find("/Soalan/S0")->transform().SetPosition({0, 4, 3});
  for (int i = 1; i < 12; ++i) Find("/Soalan/S" + std::to_string(i))->transform().SetPosition({0, 4, 0});
  game->RepositionQuestion();
  // Twelve slots have eleven gaps of 1.4, which is 15.4 in all, so the row runs from -7.7 to 7.7.
  // Each slot keeps its height, while the depth of 3 given to S0 is set back to 0.
  EXPECT_NEAR(Find("/Soalan/S0")->transform().position().x, -7.7f, 1e-4f);
  EXPECT_NEAR(Find("/Soalan/S11")->transform().position().x, 7.7f, 1e-4f);
  EXPECT_EQ(Find("/Soalan/S0")->transform().position().z, 0.f);
  EXPECT_EQ(Find("/Soalan/S5")->transform().position().y, 4.f);
  GameObject* a = Find("/Soalan/S0");
  GameObject* b = Find("/Soalan/S1");
  a->transform().SetPosition({1, 2, 3});
  b->transform().SetPosition({4, 5, 6});
  // The swap is not even in depth: the first object takes the second's whole position, z = 6
  // included, while the second gets the first's x and y with z = 0.
  MiniGameKumpulHuruf::ShufflePosition(*a, *b);
  EXPECT_EQ(a->transform().position(), (Vector3{4, 5, 6}));
  EXPECT_EQ(b->transform().position(), (Vector3{1, 2, 0}));
}

TEST_F(CollectingTest, HoldingTheSpeedAreaScrollsAtThreeAndLettingGoAtOneAndAHalf) {
  Open("[AB]", 10);
  auto* speed = Find("/_SCRIPTS_")->AddComponent<ClickToIncreaseSpeed>();
  EXPECT_EQ(game->propsSpeed, 2.f);
  speed->OnMouseDown();
  EXPECT_EQ(game->propsSpeed, 3.f);
  // Letting go does not bring back the speed from before the press, so code that relies on the
  // scene's own propsSpeed will not find it after one press.
  speed->OnMouseUp();
  EXPECT_EQ(game->propsSpeed, 1.5f);  // not the scene's starting 2
}

TEST_F(CollectingTest, ScenerySteppingPastMinusFiveComesInAgainAtGoToXposOnTheFloor) {
  Open("[AB]", 10);
  GameObject* piece = GameObject::Create("Bukit");
  auto* props = piece->AddComponent<PropsMovement>();
  props->factor = 0.5f;
  props->goToXpos = 12;
  // Each step moves the piece 0.5 * 2 / 60, about 0.0167. The first ends at -4.9967, still right
  // of -5, and the second passes it, so the piece jumps to x = 12. Its height is kept and its
  // depth becomes 0.
  piece->transform().SetPosition({-4.98f, 1.5f, 2});
  Step();
  EXPECT_NEAR(piece->transform().position().x, -4.98f - 0.5f * 2 / 60.f, 1e-4f);  // half speed
  EXPECT_EQ(piece->transform().position().z, 2.f);
  Step();
  EXPECT_EQ(piece->transform().position(), (Vector3{12, 1.5f, 0}));
}

TEST_F(CollectingTest, APressLeftOfThePlayerTurnsItToFaceLeftRightWayUpAndMovesItThereAtThree) {
  Open("[AB]", 10);
  GameObject* player = Find("/Pemain");
  player->transform().SetPosition({0, 0, 0});
  auto* move = Find("/_SCRIPTS_")->AddComponent<PlayerMovePointClick>();
  move->playerGo = player;
  Camera* camera = Camera::main();
  // The second target lies straight above the first, so its 90 degrees hold only because the
  // player has already arrived at (-3, 0).
  for (Vector3 target : {Vector3{-3, 0, 0}, Vector3{-3, 3, 0}}) {
    Vector3 screen = camera->WorldToScreenPoint(target);
    // The press carries no position of its own, so the pointer is first put where the camera shows
    // the target.
    Input::FeedPointerMove(screen.xy());
    move->OnMouseDown();
    Vector3 from = player->transform().position();
    // Transforming a local unit point and taking away the position gives the way the player's own
    // x axis faces in the world; the next line does so for its y axis.
    Vector3 forward = player->transform().TransformPoint({1, 0, 0}) - from;
    Vector3 up = player->transform().TransformPoint({0, 1, 0}) - from;
    if (target.y == 0) {
      EXPECT_NEAR(move->angle, 180.f, 0.5f);
      EXPECT_LT(forward.x, -0.99f);
      // A plain turn by 180 degrees would point up.y at -1, so facing left also needs a flip.
      EXPECT_GT(up.y, 0.99f);  // not upside down
    } else {
      EXPECT_NEAR(move->angle, 90.f, 0.5f);
      EXPECT_GT(forward.y, 0.99f);
    }
    RunFor(0.5);
    EXPECT_NEAR((player->transform().position() - from).magnitude(), 1.5f, 0.06f);
    // Three units at 3 a second take one second. After 1.1 in all the player must have stopped on
    // the target, not run past it.
    RunFor(0.6);
    EXPECT_NEAR(player->transform().position().x, target.x, 0.02f);
    EXPECT_NEAR(player->transform().position().y, target.y, 0.02f);
  }
}

TEST_F(CollectingTest, AShipJumpsOnlyFromTheGroundAndLandingLetsItJumpAgain) {
  Load(R"(
objects:
  - name: Main Camera
    components: [ { Camera: { orthographicSize: 5 } } ]
  - name: Tanah
    tag: ground
    position: [0, -2, 0]
    components: [ { BoxCollider2D: { size: [30, 1] } } ]
  - name: Kereta
    position: [0, -1, 0]
    components:
      - Rigidbody2D: { freezeRotation: true }
      - BoxCollider2D: { size: [1, 1] }
      - Ship: { clipJump: sfx:jump, jumpHeightX: 0, jumpHeightY: 6 }
  - name: Kawasan
    components: [ { ClickToJump: { ship: /Kereta } } ]
  - { name: PlayAudio, components: [ { PlayAudio: {} } ] }
)");
  auto* ship = Find("/Kereta")->GetComponent<Ship>();
  auto* press = Find("/Kawasan")->GetComponent<ClickToJump>();
  // The ship starts resting on the ground, whose top is at -1.5; this gives the contact time to
  // set isGrounded before the first press.
  RunFor(0.5);
  ASSERT_TRUE(ship->isGrounded);
  press->OnMouseDown();
  // Cleared by the press itself, before any physics step, so a second press in the same frame
  // finds the ship already off the ground.
  EXPECT_FALSE(ship->isGrounded);
  EXPECT_EQ(Plays("jump"), 1);
  Step();
  float y = Find("/Kereta")->transform().position().y;
  EXPECT_GT(y, -1.0f);
  RunFor(0.2);
  press->OnMouseDown();  // in mid-air: nothing
  EXPECT_EQ(Plays("jump"), 1);
  RunFor(0.1);
  EXPECT_GT(Find("/Kereta")->GetComponent<Rigidbody2D>()->velocity.y, 0.f);  // still rising as before
  // Long enough to come down again; the new contact with the ground is what allows the second
  // jump.
  RunFor(2.0);
  EXPECT_TRUE(ship->isGrounded);
  press->OnMouseDown();
  EXPECT_EQ(Plays("jump"), 2);
}

}  // namespace
}  // namespace tunas::test
