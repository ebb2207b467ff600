// Which element a press reaches: the topmost raycast target, passed up to the nearest handler; a
// click as a down and an up on the same element; presses off the interface going to the world;
// and a button's press reaction while it is held.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/world/Graphics.h"
#include "platform/world/RenderPass.h"
#include "tests/ui/RecordingGraphics.h"
#include "tests/ui/UiTest.h"

namespace tunas::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Back (x 390..690) lies under Front (x 590..890), both y 260..460; Front holds a text label;
// Glass, a picture that catches nothing, lies over Back's left end (x 390..490); Shade, another,
// lies alone in the top-left corner; Panel is a plain picture with no handler; Hidden is a button
// switched off over the bottom-right corner; Stray, a button in the bottom-left corner under an
// object with no rectangle, is outside the interface's tree: neither drawn nor hit.
constexpr const char* kScene = R"(
objects:
  - name: Canvas
    components: { Canvas: {}, CanvasScaler: {} }
    children:
      - name: Back
        rect: { sizeDelta: [300, 200], anchoredPosition: [-100, 0] }
        components:
          Image: {}
          Button: { onClick: [ { target: /Log, call: Probe.Take, arg: back } ] }
      - name: Front
        rect: { sizeDelta: [300, 200], anchoredPosition: [100, 0] }
        components:
          Image: { color: "#ff0000" }
          Button: { onClick: [ { target: /Log, call: Probe.Take, arg: front } ] }
        children:
          - name: Label
            rect: { sizeDelta: [200, 80] }
            components: { Text: { text: Tekan } }
      - name: Glass
        rect: { sizeDelta: [100, 200], anchoredPosition: [-200, 0] }
        components: { Image: { raycastTarget: false } }
      - name: Shade
        rect: { anchorMin: [0, 1], anchorMax: [0, 1], sizeDelta: [200, 200], anchoredPosition: [100, -100] }
        components: { Image: { raycastTarget: false } }
      - name: Panel
        rect: { anchorMin: [1, 1], anchorMax: [1, 1], sizeDelta: [200, 200], anchoredPosition: [-100, -100] }
        components: { Image: {} }
      - name: Hidden
        active: false
        rect: { anchorMin: [1, 0], anchorMax: [1, 0], sizeDelta: [200, 200], anchoredPosition: [-100, 100] }
        components:
          Image: {}
          Button: { onClick: [ { target: /Log, call: Probe.Take, arg: hidden } ] }
      - name: Loose
        children:
          - name: Stray
            rect: { sizeDelta: [80, 80], anchoredPosition: [-600, -340] }
            components:
              Image: {}
              Button: { onClick: [ { target: /Log, call: Probe.Take, arg: stray } ] }
  - name: Log
    components: { Probe: { label: log } }
)";

class PointerRoutingTest : public UiTest {
 protected:
  PointerRoutingTest() {
    Load(kScene);
    Step();
    Calls();
  }
  ~PointerRoutingTest() override { EventSystem::SetWorldPressHandler(nullptr); }
};

TEST_F(PointerRoutingTest, ATapReachesTheTopmostRaycastTargetOrItsNearestHandler) {
  struct Case {
    Vector2 at;
    std::vector<std::string> clicked;
  } cases[] = {
      {{640, 360}, {"front"}},  // where Back and Front overlap: Front is drawn later, so on top
      {{420, 360}, {"back"}},   // under Glass, which lets the press through
      {{740, 360}, {"front"}},  // on Front's label: the text is hit, its parent button handles it
      {{860, 270}, {"front"}},  // Front's corner, beside the label
      {{1180, 620}, {}},        // over the switched-off button
      {{1180, 100}, {}},        // a plain picture
      {{40, 700}, {}},          // the stray button, which is not drawn
  };
  for (const Case& c : cases) {
    Tap(c.at);
    EXPECT_EQ(Calls(), c.clicked) << c.at.x << ", " << c.at.y;
  }
  EXPECT_EQ(EventSystem::Raycast({740, 360})->gameObject(), Find("/Canvas/Front/Label"));
  EXPECT_EQ(EventSystem::Raycast({420, 360})->gameObject(), Find("/Canvas/Back"));
}

TEST_F(PointerRoutingTest, AClickIsADownAndAnUpOnTheSameElement) {
  Vector2 back{420, 360}, front{850, 360}, label = Centre("/Canvas/Front/Label"), empty{40, 700};
  Down(back);
  Up(front);
  EXPECT_THAT(Calls(), IsEmpty()) << "down on one button, up on another";
  Down(front);
  Up(empty);
  EXPECT_THAT(Calls(), IsEmpty()) << "released off the interface";
  Down(empty);
  Up(front);
  EXPECT_THAT(Calls(), IsEmpty()) << "pressed off the interface";
  Down(front);
  MoveTo(empty);
  MoveTo(label);
  Up(label);
  EXPECT_THAT(Calls(), ElementsAre("front")) << "left and came back, released on its own label";
  // One click per release, even when the down and the up arrive in the same frame.
  Input::FeedPointerDown(front);
  Input::FeedPointerUp(front);
  Step();
  Step();
  EXPECT_THAT(Calls(), ElementsAre("front"));
}

TEST_F(PointerRoutingTest, ThePointerIsOverTheInterfaceOnlyAboveARaycastTarget) {
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject()) << "no pointer yet";
  struct Case {
    Vector2 at;
    bool over;
  } cases[] = {
      {{640, 360}, true},    // buttons
      {{1180, 100}, true},   // a plain picture catches the pointer too
      {{100, 100}, false},   // under a picture that is no raycast target
      {{1180, 620}, false},  // under a switched-off object
      {{40, 700}, false},    // the stray button
  };
  for (const Case& c : cases) {
    MoveTo(c.at);
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.over) << c.at.x << ", " << c.at.y;
  }
  Input::FeedTouch(7, {640, 360}, TouchPhase::Began);
  Input::FeedTouch(8, {40, 700}, TouchPhase::Began);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(7));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(8));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(9)) << "a finger that is not down";
  Find("/Canvas/Front")->SetActive(false);
  Find("/Canvas/Back")->SetActive(false);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(7)) << "its buttons switched off";
}

TEST_F(PointerRoutingTest, OnlyPressesThatBeginOffTheInterfaceGoToTheWorld) {
  std::vector<std::string> world;
  EventSystem::SetWorldPressHandler([&](Vector2 p, bool down) {
    world.push_back((down ? "down " : "up ") + std::to_string(static_cast<int>(p.x)));
  });
  Tap({1180, 100});  // a plain picture: over the interface, not the world's
  Tap({100, 100});   // under a picture that catches nothing: the world's
  Down({40, 700});
  Up({640, 360});    // a world press ends wherever it ends, and clicks no button
  EXPECT_THAT(world, ElementsAre("down 100", "up 100", "down 40", "up 640"));
  EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(PointerRoutingTest, OnATouchScreenTheFirstFingerTapsAndOthersDoNot) {
  Vector2 back{420, 360}, front{850, 360};
  Input::FeedTouch(1, front, TouchPhase::Began);
  Step();
  Input::FeedTouch(1, front, TouchPhase::Ended);
  Step();
  EXPECT_THAT(Calls(), ElementsAre("front"));
  Input::FeedTouch(1, back, TouchPhase::Began);
  Step();
  Input::FeedTouch(2, front, TouchPhase::Began);  // a second finger, while the first holds
  Step();
  Input::FeedTouch(2, front, TouchPhase::Ended);
  Step();
  EXPECT_THAT(Calls(), IsEmpty());
  Input::FeedTouch(1, back, TouchPhase::Ended);
  Step();
  EXPECT_THAT(Calls(), ElementsAre("back"));
}

// Notes the movement each drag event reports.
class DragProbe final : public Component {
 public:
  void OnDrag(PointerEventData& data) override { moves.push_back(data.delta); }
  std::vector<Vector2> moves;
};

TEST_F(PointerRoutingTest, ADragReportsOnlyTheMovesMadeWhileHeldUpToTheRelease) {
  auto* drag = Find("/Canvas/Panel")->AddComponent<DragProbe>();
  MoveTo({40, 700});  // the pointer rests far away, then presses on the panel
  Down({1180, 100});
  MoveTo({1190, 105});
  MoveTo({1190, 105});  // no move, no drag
  Input::FeedPointerMove({1170, 110});  // moved and released in the same frame
  Up({1170, 110});
  MoveTo({1150, 100});  // released: moves are no drags
  EXPECT_THAT(drag->moves, ElementsAre(Vector2{10, 5}, Vector2{-20, 5}));
}

TEST_F(PointerRoutingTest, AHeldButtonShrinksAboutItsCentreWithItsChildrenAndSpringsBack) {
  auto* front = Find("/Canvas/Front")->GetComponent<Button>();
  auto* back = Find("/Canvas/Back")->GetComponent<Button>();
  Vector2 at{850, 360}, away{40, 700};
  Down(at);
  RunFor(0.25);
  EXPECT_NEAR(front->visualScale(), front->pressedScale, 1e-3);
  EXPECT_TRUE(front->pressed());
  EXPECT_FLOAT_EQ(back->visualScale(), 1.0f);

  // Drawn shrunk about its centre, its label and the label's text size with it; the touch area
  // stays where it was.
  RecordingGraphics g;
  Graphics::Install(&g);
  RenderPass::Draw(g);
  Graphics::Install(nullptr);
  float k = front->pressedScale;
  auto red = std::find_if(g.fills.begin(), g.fills.end(), [](auto& f) { return f.color.r > 100 && f.color.g == 0; });
  ASSERT_NE(red, g.fills.end());
  EXPECT_NEAR(red->rect.w, 300 * k, 0.5f);
  EXPECT_NEAR(red->rect.x + red->rect.w / 2, 740, 0.5f);
  EXPECT_NEAR(red->rect.y + red->rect.h / 2, 360, 0.5f);
  ASSERT_EQ(g.texts.size(), 1u);
  EXPECT_NEAR(g.texts[0].box.w, 200 * k, 0.5f);
  EXPECT_EQ(g.texts[0].pixelSize, static_cast<int>(std::lround(40 * k)));
  EXPECT_FLOAT_EQ(ScreenRect("/Canvas/Front").w, 300);

  MoveTo(away);  // held, but no longer over it: back to full size
  RunFor(0.25);
  EXPECT_FALSE(front->pressed());
  EXPECT_FLOAT_EQ(front->visualScale(), 1.0f);
  MoveTo(at);
  RunFor(0.25);
  EXPECT_NEAR(front->visualScale(), front->pressedScale, 1e-3);
  Up(at);
  float justAfter = front->visualScale();
  RunFor(0.25);
  EXPECT_LT(justAfter, 1.0f) << "eases back rather than jumping";
  EXPECT_FLOAT_EQ(front->visualScale(), 1.0f);

  // A button switched to not interactable neither shrinks nor clicks.
  Calls();
  front->SetInteractable(false);
  Down(at);
  RunFor(0.25);
  EXPECT_FLOAT_EQ(front->visualScale(), 1.0f);
  Up(at);
  EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(PointerRoutingTest, AButtonsColourFollowsItsStateAndRestsOnTheGraphicItTintsNow) {
  auto* front = Find("/Canvas/Front")->GetComponent<Button>();
  Graphic* face = Find("/Canvas/Front")->GetComponent<Graphic>();
  Graphic* label = Find("/Canvas/Front/Label")->GetComponent<Graphic>();
  const Color32 red{255, 0, 0, 255};
  Vector2 at{850, 360};
  Down(at);
  RunFor(0.25);
  EXPECT_EQ(face->drawColor(), (Color32{210, 0, 0, 255})) << "darkened while held";
  Up(at);
  RunFor(0.5);
  EXPECT_EQ(face->drawColor(), (Color32{245, 0, 0, 255})) << "highlighted while the pointer stays over it";
  MoveTo({40, 700});
  RunFor(0.5);
  EXPECT_EQ(face->drawColor(), red) << "back to its own colour";

  // At rest it tints nothing more, yet a change of its state or of its graphic shows at once.
  front->SetInteractable(false);
  RunFor(0.5);
  EXPECT_EQ(face->drawColor(), (Color32{200, 0, 0, 130})) << "faded";
  front->targetGraphic = label;
  Step();
  EXPECT_EQ(label->drawColor().a, 130) << "the graphic given to a resting button takes its tint";
}

// Three canvases listed against their order: a camera canvas with a high sorting order, then an
// overlay above its sibling, then an overlay below it.
constexpr const char* kCanvases = R"(
objects:
  - name: World
    components: { Canvas: { renderMode: Camera, sortingOrder: 50 }, CanvasScaler: {} }
    children:
      - name: Floor
        rect: { anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0] }
        components:
          Image: { color: "#000001" }
          Button: { onClick: [ { target: /Log, call: Probe.Take, arg: floor } ] }
  - name: High
    components: { Canvas: { sortingOrder: 5 }, CanvasScaler: {} }
    children:
      - name: Small
        rect: { sizeDelta: [200, 200] }
        components:
          Image: { color: "#000003" }
          Button: { onClick: [ { target: /Log, call: Probe.Take, arg: high } ] }
  - name: Low
    components: { Canvas: {}, CanvasScaler: {} }
    children:
      - name: Wide
        rect: { sizeDelta: [400, 100] }
        components:
          Image: { color: "#000002" }
          Button: { onClick: [ { target: /Log, call: Probe.Take, arg: low } ] }
  - name: Log
    components: { Probe: { label: log } }
)";

TEST_F(UiTest, WhatIsDrawnOnTopTakesTheTapOnAnyScreenSize) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    RecordingGraphics g(1280 * scale, 720 * scale);
    Graphics::Install(&g);
    Load(kCanvases);
    Step();
    Calls();
    g.fills.clear();
    RenderPass::Draw(g);
    std::vector<int> order;  // the canvases' pictures, in the order they were drawn
    for (auto& f : g.fills)
      if (f.color.b > 0 && f.color.r == 0) order.push_back(f.color.b);
    EXPECT_THAT(order, ElementsAre(1, 2, 3));
    Vector2 centre{640.0f * scale, 360.0f * scale};
    Tap(centre);
    Tap({centre.x + 150 * scale, centre.y});
    Tap({100.0f * scale, 100.0f * scale});
    EXPECT_THAT(Calls(), ElementsAre("high", "low", "floor"));
    EXPECT_EQ(ScreenRect("/Low/Wide"), (Rect{440.0f * scale, 310.0f * scale, 400.0f * scale, 100.0f * scale}));
    Graphics::Install(nullptr);
  }
}

}  // namespace
}  // namespace tunas::test
