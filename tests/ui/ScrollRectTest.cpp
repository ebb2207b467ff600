// A scrolling strip of buttons: a drag that begins on a card scrolls and presses nothing, a tap
// still presses, the content stops at both ends, a flick glides on, ScrollBy / ScrollToShow
// bring the far cards into view, and a mouse wheel over the strip scrolls it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/ScrollRect.h"
#include "tests/ui/UiTest.h"

namespace tunas::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The viewport is the whole 1280-wide screen, 300 high; the content is 3000 wide: ten cards of
// 200 with 100 between, the first at x 100..300.
constexpr const char* kScene = R"(
objects:
  - name: Canvas
    components: { Canvas: {}, CanvasScaler: {} }
    children:
      - name: Strip
        rect: { anchorMin: [0, 0.5], anchorMax: [1, 0.5], sizeDelta: [0, 300] }
        components:
          Image: { color: "#ffffff00" }
          ScrollRect: { content: /Canvas/Strip/Cards }
        children:
          - name: Cards
            rect: { anchorMin: [0, 0], anchorMax: [0, 1], pivot: [0, 0.5], sizeDelta: [3000, 0] }
            components: { GridLayoutGroup: { cellSize: [200, 200], spacing: [100, 0], constraint: FixedRowCount, constraintCount: 1, childAlignment: MiddleLeft, paddingLeft: 100 } }
            children:
              - { name: C0, rect: {}, components: { Image: {}, Button: { onClick: [ { target: /Log, call: Probe.Take, arg: c0 } ] } } }
              - { name: C1, rect: {}, components: { Image: {}, Button: { onClick: [ { target: /Log, call: Probe.Take, arg: c1 } ] } } }
              - { name: C2, rect: {}, components: { Image: {}, Button: { onClick: [ { target: /Log, call: Probe.Take, arg: c2 } ] } } }
              - { name: C3, rect: {}, components: { Image: {}, Button: { onClick: [ { target: /Log, call: Probe.Take, arg: c3 } ] } } }
              - { name: C4, rect: {}, components: { Image: {}, Button: { onClick: [ { target: /Log, call: Probe.Take, arg: c4 } ] } } }
              - { name: C5, rect: {}, components: { Image: {}, Button: { onClick: [ { target: /Log, call: Probe.Take, arg: c5 } ] } } }
              - { name: C6, rect: {}, components: { Image: {}, Button: { onClick: [ { target: /Log, call: Probe.Take, arg: c6 } ] } } }
              - { name: C7, rect: {}, components: { Image: {}, Button: { onClick: [ { target: /Log, call: Probe.Take, arg: c7 } ] } } }
              - { name: C8, rect: {}, components: { Image: {}, Button: { onClick: [ { target: /Log, call: Probe.Take, arg: c8 } ] } } }
              - { name: C9, rect: {}, components: { Image: {}, Button: { onClick: [ { target: /Log, call: Probe.Take, arg: c9 } ] } } }
      - name: Cover
        active: false
        rect: { sizeDelta: [400, 400] }
        components: { Image: {} }
  - name: Log
    components: { Probe: { label: log } }
)";

class ScrollRectTest : public UiTest {
 protected:
  ScrollRectTest() {
    Load(kScene);
    Step();
    Calls();
    strip = Find("/Canvas/Strip")->GetComponent<ScrollRect>();
  }
  float Scroll() { return strip->content->anchoredPosition().x; }
  // A drag in steps of `step` pixels, held still for a few frames before the release when `hold`.
  void Drag(Vector2 from, float dx, float step, bool hold) {
    Down(from);
    for (float moved = 0; std::abs(moved) < std::abs(dx);) {
      moved += step;
      MoveTo({from.x + moved, from.y});
    }
    if (hold) Step(5);
    Up({from.x + dx, from.y});
  }
  ScrollRect* strip = nullptr;
};

TEST_F(ScrollRectTest, ADragThatBeginsOnACardScrollsAndPressesNothingWhileATapPresses) {
  const Vector2 card = Centre("/Canvas/Strip/Cards/C1");
  Tap(card);
  EXPECT_THAT(Calls(), ElementsAre("c1"));

  // A small wobble is still a tap.
  Down(card);
  MoveTo({card.x + ScrollRect::kClickSlop / 2, card.y});
  Up({card.x + ScrollRect::kClickSlop / 2, card.y});
  EXPECT_THAT(Calls(), ElementsAre("c1"));
  EXPECT_EQ(Scroll(), 0);

  // Dragged left by 300 from card 1: the strip follows, beyond the slop, and no card is pressed,
  // though the finger is lifted over card 1's place (now card 2's).
  Drag(card, -300, -20, true);
  EXPECT_THAT(Calls(), IsEmpty());
  EXPECT_NEAR(Scroll(), -300 + ScrollRect::kClickSlop, 20.f);
  EXPECT_NEAR(Centre("/Canvas/Strip/Cards/C1").x, card.x + Scroll(), 0.5f);
  Step(10);
  EXPECT_NEAR(Scroll(), -300 + ScrollRect::kClickSlop, 20.f) << "held still before the release: no glide";
  Tap(Centre("/Canvas/Strip/Cards/C2"));
  EXPECT_THAT(Calls(), ElementsAre("c2"));
}

TEST_F(ScrollRectTest, TheContentStopsAtBothEndsAndAFlickGlidesOn) {
  EXPECT_EQ(strip->minPosition().x, 1280 - 3000);
  Drag({600, 360}, 400, 40, true);
  EXPECT_EQ(Scroll(), 0) << "nothing before the first card";

  Drag({1000, 360}, -300, -60, false);
  const float released = Scroll();
  Step(30);
  EXPECT_LT(Scroll(), released - 100) << "a flick glides on";
  Step(300);
  const float stopped = Scroll();
  Step(10);
  EXPECT_EQ(Scroll(), stopped) << "and slows to a stop";

  strip->ScrollToShow(Find("/Canvas/Strip/Cards/C0"));
  const float start = Scroll();
  Drag({600, 360}, -100, -10, false);  // a gentle flick glides a little
  Step(300);
  EXPECT_LT(Scroll(), start - 100);
  EXPECT_GT(Scroll(), start - 500);

  for (int i = 0; i < 6; ++i) Drag({1200, 360}, -1000, -100, false);
  Step(120);
  EXPECT_EQ(Scroll(), 1280 - 3000) << "nothing after the last card";
}

TEST_F(ScrollRectTest, ScrollByAndScrollToShowBringFarCardsIntoView) {
  strip->ScrollBy(1);
  Step(60);
  EXPECT_EQ(Scroll(), -1280);
  strip->ScrollBy(5);  // past the end: stops at it
  Step(60);
  EXPECT_EQ(Scroll(), 1280 - 3000);

  strip->ScrollToShow(Find("/Canvas/Strip/Cards/C0"));  // x 100..300: brought to the left edge
  EXPECT_EQ(Scroll(), -100) << "at once";
  strip->ScrollToShow(Find("/Canvas/Strip/Cards/C5"));  // x 1600..1800: brought to the right edge
  EXPECT_EQ(Scroll(), 1280 - 1800);
  Step();
  EXPECT_EQ(ScreenRect("/Canvas/Strip/Cards/C5").x + 200, 1280);
  strip->ScrollToShow(Find("/Canvas/Strip/Cards/C5"));  // already in view: stays
  EXPECT_EQ(Scroll(), 1280 - 1800);
}

TEST_F(ScrollRectTest, AMouseWheelOverTheStripGlidesItAndOneElsewhereDoesNot) {
  auto turn = [&](Vector2 at, Vector2 notches) {
    Input::FeedPointerMove(at);
    Input::FeedWheel(notches);
    Step(60);
  };
  const float notch = ScrollRect::kViewportsPerNotch * 1280;
  turn(Centre("/Canvas/Strip/Cards/C1"), {0, -2});  // towards the player: later cards
  EXPECT_NEAR(Scroll(), -2 * notch, 0.5f);
  turn({600, 400}, {0, 1});  // over a gap between cards, away from the player: back
  EXPECT_NEAR(Scroll(), -notch, 0.5f);
  turn({600, 400}, {1.5f, 0});  // a touchpad's sideways swipe to the right
  EXPECT_NEAR(Scroll(), -2.5f * notch, 0.5f);
  turn({600, 100}, {0, -3});  // above the strip
  EXPECT_NEAR(Scroll(), -2.5f * notch, 0.5f);
  Find("/Canvas/Cover")->SetActive(true);  // a panel over the strip's middle
  turn({640, 360}, {0, -3});
  EXPECT_NEAR(Scroll(), -2.5f * notch, 0.5f);
  turn({100, 360}, {0, 20});  // beside the panel, far past the start: stops at it
  EXPECT_EQ(Scroll(), 0);
  EXPECT_THAT(Calls(), IsEmpty()) << "a wheel presses nothing";
}

}  // namespace
}  // namespace tunas::test
