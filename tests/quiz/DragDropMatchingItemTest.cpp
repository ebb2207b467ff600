// The matching game with a real pointer: two letters and their two places, carried by the grip
// point, joined before the release, sent home when let go elsewhere, and the three-star ending.
#include <gtest/gtest.h>

#include "learning/PlayParticleEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/world/Camera.h"
#include "prompts/FollowTarget.h"
#include "quiz/DragDropMatchingItem.h"
#include "quiz/MatchingItem.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// Builds the scene text of one letter or place. The position and scale are passed as ready scene
// text, and the indentation has to match the object list that MatchScene puts the result into. The
// id is what pairs a SOURCE with its DESTINATION. The FollowTarget is the part that draws an item
// back to its home after a failed drop.
std::string Item(const char* name, const char* type, int id, const char* position,
                 const char* scale = "[1, 1, 1]") {
  return std::string("  - name: ") + name + "\n    tag: MatchingItem\n    position: " + position +
         "\n    scale: " + scale + R"(
    components:
      - BoxCollider2D: { size: [1, 1] }
      - FollowTarget: { followX: true, followY: true, followZ: true, speed: 10 }
      - MatchingItem: { dragAudioClip: sfx:whoosh, dropAudioClip: sfx:pop, id: )" +
         std::to_string(id) + ", itemType: " + type + " }\n";
}

// The items are appended as the last top-level objects, so an empty string still gives a valid
// scene, only without anything to match. In clips the first three voices are the praises and the
// fourth, at index 3, is the closing one.
std::string MatchScene(const std::string& items,
                       const std::string& clips = "[voice:bagus, voice:pandai, voice:hebat, voice:tahniah]") {
  return R"(
objects:
  - name: Main Camera
    position: [0, 0, -10]
    components: [ { Camera: { orthographicSize: 5 } }, { AudioSource: {} } ]
  - name: _SCRIPTS_
    components:
      - DragDropMatchingItem:
          star: [/Panel/S1/Star, /Panel/S2/Star, /Panel/S3/Star]
          panelGameOver: /Panel
          clipCompliment: )" +
         clips + R"(
      - PadankanHurufManager: {}
      - PlayAudio: {}
      - PlayParticleEffect:
          # nine effects: 0 a star, 3 to 7 fireworks, 8 a join
          ParticleEffectPrefabs: [template:fx_firework_stars, template:fx_firework_stars,
            template:fx_firework_stars, template:fx_firework_stars, template:fx_firework_stars,
            template:fx_firework_stars, template:fx_firework_stars, template:fx_firework_stars,
            template:fx_firework_stars]
          ParticleEffectLifetimes: [1, 1, 1, 1, 1, 1, 1, 1, 1]
      - StarManager: {}
  - name: Panel
    active: false
    children:
      - { name: S1, position: [-2, 0], children: [ { name: Star, active: false } ] }
      - { name: S2, position: [0, 0], children: [ { name: Star, active: false } ] }
      - { name: S3, position: [2, 0], children: [ { name: Star, active: false } ] }
  - name: Plain
    position: [0, 3]
    components: [ { BoxCollider2D: { size: [1, 1] } } ]
)" + items;
}

// The places are crossed: PlaceB lies in A's row and PlaceA in B's row, so a join by row instead
// of by id would fail. PlaceA is larger, to show that a joined letter takes over the scale, and B
// has a z of 0.5, to show that dragging keeps the depth.
const std::string kTwoPairs = Item("A", "SOURCE", 1, "[-4, 1, 0]") + Item("B", "SOURCE", 2, "[-4, -2, 0.5]") +
                              Item("PlaceA", "DESTINATION", 1, "[4, -2, 0]", "[1.5, 1.5, 1]") +
                              Item("PlaceB", "DESTINATION", 2, "[4, 1, 0]");

// The tests act as a player would: a world position is turned into a screen point by the main
// camera, fed to Input, and a frame is stepped so that the game reacts to it. Results are read
// from the items, from the game's own flags and from the sounds that SilentAudio recorded.
class DragDropMatchingItemTest : public EngineTest {
 protected:
  DragDropMatchingItemTest() {
    // The recorder is shared by the whole process, so it is emptied before each test for the play
    // counts to start at 0.
    SilentAudio::Get().Clear();
    PreferenceStore::SetFloat("Sfx Volume", 1.0f);
    Random::Seed(3);
  }
  // The first frame is run before the game is looked up. The pointer belongs to the scene just
  // loaded, and opening another one replaces it.
  DragDropMatchingItem* Open(const std::string& items = kTwoPairs) {
    Load(MatchScene(items));
    Step();
    game = Object::FindObjectOfType<DragDropMatchingItem>();
    EXPECT_NE(game, nullptr);
    return game;
  }
  // Needs a loaded scene, because the conversion goes through its main camera. Only x and y are
  // kept, so the depth of the given point does not reach the pointer.
  static Vector2 OnScreen(Vector3 world) { return Camera::main()->WorldToScreenPoint(world).xy(); }
  void Down(Vector3 world) {
    Input::FeedPointerDown(OnScreen(world));
    Step();
  }
  void MoveTo(Vector3 world) {
    Input::FeedPointerMove(OnScreen(world));
    Step();
  }
  // Releases where the pointer already is, so the release itself adds no movement.
  void Up() {
    Input::FeedPointerUp(Input::mousePosition());
    Step();
  }
  // Down on `from`, then a few frames along the line to `to`, still held.
  void DragTo(Vector3 from, Vector3 to) {
    Down(from);
    // Four moves with a frame each, at a quarter, a half, three quarters and the whole way. From
    // (-4, 1) to (4, -2) the pointer passes (-2, 0.25), (0, -0.5) and (2, -1.25) and ends exactly
    // on the target.
    for (int i = 1; i <= 4; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / 4));
  }
  Vector3 At(const char* path) { return Find(path)->transform().position(); }
  MatchingItem* ItemAt(const char* path) { return Find(path)->GetComponent<MatchingItem>(); }
  size_t Plays(const char* clip) { return SilentAudio::Get().PlaysOf(clip).size(); }
  // Adds up the three praises, so the result does not depend on which of them was picked. The
  // closing voice is left out and counted by itself.
  size_t Praises() { return Plays("bagus") + Plays("pandai") + Plays("hebat"); }

  DragDropMatchingItem* game = nullptr;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(DragDropMatchingItemTest, ASourcePressedOffCentreKeepsItsGripPointAndItsZ) {
  Open();
  Down(Vector3{-3.7f, -2.2f, 0});  // 0.3 right of and 0.2 below B's centre
  EXPECT_TRUE(game->startDraging);
  // While a letter is carried its FollowTarget must rest, or it would pull against the pointer.
  // With its collider off the letter cannot be hit itself, which leaves what lies under the
  // pointer to be found.
  EXPECT_FALSE(Find("/B")->GetComponent<FollowTarget>()->isRunning);
  EXPECT_FALSE(Find("/B")->GetComponent<Collider2D>()->enabled());
  EXPECT_EQ(Plays("whoosh"), 1u);
  MoveTo(Vector3{0, 0, 0});
  // The centre stays 0.3 left of and 0.2 above the grip point. With the pointer at (0, 0) that is
  // (-0.3, 0.2), and at (1, 2.5) below it is (0.7, 2.7). B's z of 0.5 is untouched.
  ExpectNear(At("/B"), Vector3{-0.3f, 0.2f, 0.5f});
  MoveTo(Vector3{1, 2.5f, 0});
  ExpectNear(At("/B"), Vector3{0.7f, 2.7f, 0.5f});
}

TEST_F(DragDropMatchingItemTest, OverItsDestinationASourceJoinsBeforeTheReleaseAndStays) {
  Open();
  // The drag ends without a release, so everything checked up to the next move happens while the
  // pointer is still down.
  DragTo(At("/A"), At("/PlaceA"));
  MatchingItem* a = ItemAt("/A");
  EXPECT_TRUE(a->connected);
  EXPECT_TRUE(ItemAt("/PlaceA")->connected);
  EXPECT_FALSE(game->startDraging);
  EXPECT_TRUE(game->clickedOnDest);
  // The place disappears and the letter stands in for it, with the place's position and its scale
  // of 1.5.
  EXPECT_FALSE(Find("/PlaceA")->activeSelf());
  ExpectNear(At("/A"), Vector3{4, -2, 0});
  ExpectNear(Find("/A")->transform().localScale, Vector3{1.5f, 1.5f, 1});
  EXPECT_EQ(Plays("pop"), 1u);
  EXPECT_EQ(Praises(), 1u);
  ExpectNear(PlayParticleEffect::Instance()->spawnPosition, Vector3{4, -2, 0});

  MoveTo(Vector3{0, 0, 0});  // still held: the joined letter does not follow
  Up();
  // A whole second gives the FollowTarget time to draw the letter home, if it were still allowed
  // to.
  RunFor(1.0);
  ExpectNear(At("/A"), Vector3{4, -2, 0});
  EXPECT_FALSE(game->clickedOnDest);
  EXPECT_FALSE(game->currentMatchingItem);
  // It can no longer be picked up.
  Down(At("/A"));
  EXPECT_FALSE(game->startDraging);
  // Still the one pick-up sound of the first drag, so the press on the joined letter was not taken
  // as a new one.
  EXPECT_EQ(Plays("whoosh"), 1u);
}

TEST_F(DragDropMatchingItemTest, LetGoOverAnotherPlaceASourceGlidesHomeAndCanBeDraggedAgain) {
  Open();
  DragTo(At("/A"), At("/PlaceB"));  // B's place, under A's own row
  EXPECT_FALSE(ItemAt("/A")->connected);
  // The ids differ, so no join takes place and the letter stays in hand until the release.
  EXPECT_TRUE(game->startDraging);
  Up();
  EXPECT_FALSE(ItemAt("/PlaceB")->connected);
  EXPECT_TRUE(Find("/PlaceB")->activeSelf());
  // The collider has to come back at the release, because the second press below could not hit the
  // letter without it.
  EXPECT_TRUE(Find("/A")->GetComponent<Collider2D>()->enabled());
  RunFor(1.0);
  ExpectNear(At("/A"), Vector3{-4, 1, 0});
  Down(At("/A"));
  EXPECT_TRUE(game->startDraging);
}

TEST_F(DragDropMatchingItemTest, ATapWithinOneFrameLeavesNothingStuckToThePointer) {
  Open();
  // Both events are fed before a single Step, so the game meets the press and the release in the
  // same frame. If the release were overlooked, the letter would follow the move further down.
  Input::FeedPointerDown(OnScreen(At("/A")));
  Input::FeedPointerUp(OnScreen(At("/A")));
  Step();
  EXPECT_FALSE(game->startDraging);
  EXPECT_TRUE(Find("/A")->GetComponent<Collider2D>()->enabled());
  EXPECT_TRUE(Find("/A")->GetComponent<FollowTarget>()->isRunning);
  MoveTo(Vector3{0, 0, 0});
  ExpectNear(At("/A"), Vector3{-4, 1, 0});

  // An up and a new down in one frame: the old press ends and the new one picks up.
  Down(At("/B"));
  // The release of B and the press on A arrive in one frame. B has to be let go first, with its
  // collider restored, before A becomes the current item.
  Input::FeedPointerUp(OnScreen(At("/B")));
  Input::FeedPointerDown(OnScreen(At("/A")));
  Step();
  EXPECT_TRUE(game->startDraging);
  EXPECT_EQ(game->currentMatchingItem.get(), Find("/A"));
  EXPECT_TRUE(Find("/B")->GetComponent<Collider2D>()->enabled());
}

TEST_F(DragDropMatchingItemTest, PressesOnWhatIsNotAFreeSourcePickNothingUp) {
  struct Case {
    const char* what;
    Vector3 where;
  };
  // The three positions are PlaceB, a spot with nothing on it, and the Plain object, which has a
  // collider but not the MatchingItem tag.
  for (Case c : {Case{"a destination", {4, 1, 0}}, Case{"empty space", {0, -4, 0}},
                 Case{"a collider without the tag", {0, 3, 0}}}) {
    SCOPED_TRACE(c.what);
    Open();
    Down(c.where);
    EXPECT_FALSE(game->startDraging);
    // Moves over a free letter with the pointer still held. Only a press that begins on a letter
    // picks it up, so passing over one must change nothing.
    MoveTo(Vector3{-4, 1, 0});
    Up();
    ExpectNear(At("/A"), Vector3{-4, 1, 0});
    ExpectNear(At("/PlaceB"), Vector3{4, 1, 0});
    EXPECT_EQ(Plays("whoosh"), 0u);
  }
}

TEST_F(DragDropMatchingItemTest, TheLastJoinEndsTheGameInTheNextFrameWithThreeStars) {
  Open();
  DragTo(At("/A"), At("/PlaceA"));
  Up();
  DragTo(At("/B"), At("/PlaceB"));
  EXPECT_TRUE(ItemAt("/B")->connected);
  // The join falls into the last frame of DragTo. The end is noticed one frame later, so the last
  // drop sound is still playing here and is stopped only by the Step below.
  EXPECT_FALSE(game->matchDone);
  AudioSource* source = Find("/Main Camera")->GetComponent<AudioSource>();
  EXPECT_TRUE(source->isPlaying());  // the last drop sound
  EXPECT_FALSE(Log::Contains("Game Over"));
  Step();
  EXPECT_TRUE(game->matchDone);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Log::Contains("Game Over"));
  // The stars are stored as soon as the game ends, before any of them is shown. The same check at
  // the end of the test proves that the show does not add them a second time.
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 3);
  EXPECT_TRUE(Find("/Panel")->activeSelf());
  EXPECT_EQ(Praises(), 2u);

  // Runs the show in parts: after 0.55 s only the first star is visible, after 2.55 s the third
  // one is, and after 3.55 s the closing voice has been heard.
  RunFor(0.55);
  EXPECT_TRUE(Find("/Panel/S1/Star")->activeSelf());
  EXPECT_FALSE(Find("/Panel/S2/Star")->activeSelf());
  RunFor(2.0);
  EXPECT_TRUE(Find("/Panel/S3/Star")->activeSelf());
  EXPECT_EQ(Plays("tahniah"), 0u);  // a second after the last star
  RunFor(1.0);
  EXPECT_EQ(Plays("tahniah"), 1u);
  // Two praises came from the two joins, and the third one was added during the ending.
  EXPECT_EQ(Praises(), 3u);
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 3);
}

TEST_F(DragDropMatchingItemTest, AfterTheEndPressesAndDragsDoNothing) {
  Open(Item("A", "SOURCE", 1, "[-4, 1, 0]") + Item("PlaceA", "DESTINATION", 1, "[4, 1, 0]") +
       Item("Spare", "SOURCE", 9, "[0, -3, 0]"));
  // Spare has no place with its id, so it would keep the game from ending. Marking it as connected
  // lets the join of A be the last one.
  ItemAt("/Spare")->connected = true;  // already placed
  DragTo(At("/A"), At("/PlaceA"));
  Up();
  EXPECT_TRUE(game->matchDone);
  // Makes A pressable again in every other respect, with its collider on and its connected flag
  // cleared. Only the finished game is left as a reason to refuse the press.
  Find("/A")->GetComponent<Collider2D>()->SetEnabled(true);  // even a source that could be hit
  ItemAt("/A")->connected = false;
  DragTo(At("/A"), Vector3{0, 0, 0});
  EXPECT_FALSE(game->startDraging);
  ExpectNear(At("/A"), Vector3{4, 1, 0});
  EXPECT_EQ(Plays("whoosh"), 1u);
  // Long enough for the whole ending and more. The closing voice is heard once, so clearing A's
  // flag did not start a second ending.
  RunFor(5);
  EXPECT_EQ(SilentAudio::Get().PlaysOf("tahniah").size(), 1u);
}

TEST_F(DragDropMatchingItemTest, ASceneWithoutItemsEndsInItsFirstFrame) {
  Open("");
  // With no items nothing is left unconnected, so the first frame already counts as the end and
  // awards the full three stars.
  EXPECT_TRUE(game->matchDone);
  EXPECT_TRUE(Log::Contains("Game Over"));
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 3);
}

TEST_F(DragDropMatchingItemTest, ASourceWithoutItsDestinationNeverEnds) {
  // A has id 1 and the only place has id 2, so the drag ends on a place that does not fit and the
  // letter stays unconnected for good.
  Open(Item("A", "SOURCE", 1, "[-4, 1, 0]") + Item("PlaceB", "DESTINATION", 2, "[4, 1, 0]"));
  DragTo(At("/A"), At("/PlaceB"));
  Up();
  RunFor(2);
  EXPECT_FALSE(game->matchDone);
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 0);
}

TEST_F(DragDropMatchingItemTest, AShortPanelAndFewPraisesAreReportedAndTheStarsStillKept) {
  // Loads by hand, because Open offers no way to pass other voices. With a single voice in the
  // list, index 3 for the closing one does not exist.
  Load(MatchScene(Item("A", "SOURCE", 1, "[-4, 1, 0]") + Item("PlaceA", "DESTINATION", 1, "[4, 1, 0]"),
                  "[voice:bagus]"));
  Step();
  game = Object::FindObjectOfType<DragDropMatchingItem>();
  // Keeps only index 0, so the first star can still be shown and the next one, index 1, is the one
  // reported.
  game->star.resize(1);
  DragTo(At("/A"), At("/PlaceA"));
  Up();
  RunFor(4);
  EXPECT_TRUE(game->matchDone);
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 3);
  EXPECT_TRUE(Find("/Panel/S1/Star")->activeSelf());
  EXPECT_TRUE(Log::Contains("DragDropMatchingItem: no award star 1"));
  EXPECT_TRUE(Log::Contains("DragDropMatchingItem: no praise voice 3"));
}

}  // namespace
}  // namespace tunas::test
