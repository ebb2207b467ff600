// The canvas lays its tree out in one pass and places again only what changed. Whatever a frame
// changes (a field of a rectangle, a Transform moved by a tween, a scale or turn above, the screen),
// what is drawn and what is hit must be where each rectangle, asked afresh, says it is.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/world/RenderPass.h"
#include "tests/ui/RecordingGraphics.h"
#include "tests/ui/UiTest.h"

namespace tunas::test {
namespace {

// Three nested rectangles, each filled with its own colour.
constexpr const char* kScene = R"(
objects:
  - name: Canvas
    components: { Canvas: {}, CanvasScaler: {} }
    children:
      - name: Panel
        rect: { anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [-200, -100] }
        components: { Image: { color: [255, 0, 0, 255] } }
        children:
          - name: Card
            rect: { anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], sizeDelta: [300, 200], anchoredPosition: [-20, -20] }
            components: { Image: { color: [0, 255, 0, 255] } }
            children:
              - name: Dot
                rect: { sizeDelta: [40, 40] }
                components: { Image: { color: [0, 0, 255, 255] } }
)";

class LayoutTreeTest : public UiTest {
 protected:
  LayoutTreeTest() {
    Graphics::Install(&screen);
    Load(kScene);
    Step();
  }
  ~LayoutTreeTest() override { Graphics::Install(nullptr); }
  RectTransform& R(const char* path) { return *Find(path)->GetComponent<RectTransform>(); }
  RecordingGraphics screen{1280, 720};
};

void ExpectNear(const Rect& a, const Rect& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 0.01f) << what;
  EXPECT_NEAR(a.y, b.y, 0.01f) << what;
  EXPECT_NEAR(a.w, b.w, 0.01f) << what;
  EXPECT_NEAR(a.h, b.h, 0.01f) << what;
}

TEST_F(LayoutTreeTest, WhatIsDrawnAndHitFollowsEveryChangeOfTheFrame) {
  RecordingGraphics small{844, 390};
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"nothing changed", [] {}},
      {"the panel's size", [this] { R("/Canvas/Panel").SetSizeDelta({-400, -300}); }},
      {"the card's anchors", [this] { R("/Canvas/Panel/Card").SetAnchors({0, 0}, {0, 0}); }},
      {"the card moved by a tween", [this] { Find("/Canvas/Panel/Card")->transform().localPosition.x += 35; }},
      {"the panel scaled", [this] { Find("/Canvas/Panel")->transform().localScale = {0.5f, 0.75f, 1}; }},
      {"the panel turned", [this] { Find("/Canvas/Panel")->transform().localRotation = Quaternion::Euler(0, 0, 30); }},
      {"the dot's pivot", [this] { R("/Canvas/Panel/Card/Dot").SetPivot({0, 0}); }},
      // Each setter alone: a frame that sets no rectangle anew reads none.
      {"the card's anchored position", [this] { R("/Canvas/Panel/Card").SetAnchoredPosition({-60, -10}); }},
      {"the panel's upper anchor", [this] { R("/Canvas/Panel").SetAnchorMax({0.8f, 1}); }},
      {"the panel's lower anchor", [this] { R("/Canvas/Panel").SetAnchorMin({0.1f, 0}); }},
      {"the dot's size", [this] { R("/Canvas/Panel/Card/Dot").SetSize({70, 20}); }},
      {"the card placed by a layout group", [this] { R("/Canvas/Panel/Card").PlaceAt({-30, -40}); }},
      {"the card set where it already is, then moved by a tween",
       [this] {
         R("/Canvas/Panel/Card").SetAnchoredPosition(R("/Canvas/Panel/Card").anchoredPosition());
         Find("/Canvas/Panel/Card")->transform().localPosition.y -= 25;
       }},
      {"the card switched off and on",
       [this] {
         Find("/Canvas/Panel/Card")->SetActive(false);
         Step();
         Find("/Canvas/Panel/Card")->SetActive(true);
       }},
      {"a smaller screen", [&] { Graphics::Install(&small); }},
  };
  const char* paths[] = {"/Canvas/Panel", "/Canvas/Panel/Card", "/Canvas/Panel/Card/Dot"};
  for (const Case& c : cases) {
    c.change();
    Step();
    RecordingGraphics& g = static_cast<RecordingGraphics&>(Graphics::Get());
    g.fills.clear();
    RenderPass::Draw(g);
    ASSERT_EQ(g.fills.size(), 4u) << c.what;  // the background, then the three in tree order
    for (int i = 0; i < 3; ++i) {
      Rect fresh = R(paths[i]).screenRect();  // works its way up the parents again
      ExpectNear(g.fills[i + 1].rect, fresh, std::string(c.what) + ": " + paths[i]);
    }
    Rect dot = R("/Canvas/Panel/Card/Dot").screenRect();
    Graphic* hit = EventSystem::Raycast({dot.x + dot.w / 2, dot.y + dot.h / 2});
    ASSERT_NE(hit, nullptr) << c.what;
    EXPECT_EQ(hit->gameObject()->name, "Dot") << c.what;
  }
}

// A canvas under an object of the world is placed through that object: moving only the object
// (no rectangle, no Transform of the interface) still moves what is drawn and hit.
TEST_F(LayoutTreeTest, ACanvasFollowsTheObjectItHangsFrom) {
  Load(R"(
objects:
  - name: Holder
    children:
      - name: Canvas
        components: { Canvas: {} }
        children:
          - name: Box
            rect: { sizeDelta: [100, 80] }
            components: { Image: {} }
)");
  Step();
  const Rect before = R("/Holder/Canvas/Box").screenRect();
  Find("/Holder")->transform().localPosition = {50, -30, 0};
  Step();
  screen.fills.clear();
  RenderPass::Draw(screen);
  ASSERT_EQ(screen.fills.size(), 2u);  // the background, then the box
  const Rect moved{before.x + 50, before.y + 30, before.w, before.h};
  ExpectNear(R("/Holder/Canvas/Box").screenRect(), moved, "asked afresh");
  ExpectNear(screen.fills[1].rect, moved, "drawn");
  Graphic* hit = EventSystem::Raycast({moved.x + 5, moved.y + 5});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject()->name, "Box");
}

// What is drawn and hit follows graphics switched off and objects deactivated between frames.
TEST_F(LayoutTreeTest, WhatIsSwitchedOffIsNeitherDrawnNorHit) {
  Rect dot = R("/Canvas/Panel/Card/Dot").screenRect();
  const Vector2 centre{dot.x + dot.w / 2, dot.y + dot.h / 2};
  struct Case {
    const char* what;
    std::function<void()> change;
    std::size_t fills;  // the background's included
    const char* hit;
  } cases[] = {
      {"the dot's picture switched off", [this] { Find("/Canvas/Panel/Card/Dot")->GetComponent<Graphic>()->SetEnabled(false); }, 3, "Card"},
      {"the card deactivated", [this] { Find("/Canvas/Panel/Card")->SetActive(false); }, 2, "Panel"},
      {"the dot's picture switched on, the card still off",
       [this] { Find("/Canvas/Panel/Card/Dot")->GetComponent<Graphic>()->SetEnabled(true); }, 2, "Panel"},
      {"the card active again", [this] { Find("/Canvas/Panel/Card")->SetActive(true); }, 4, "Dot"},
  };
  for (const Case& c : cases) {
    c.change();
    Step();
    screen.fills.clear();
    RenderPass::Draw(screen);
    EXPECT_EQ(screen.fills.size(), c.fills) << c.what;
    Graphic* hit = EventSystem::Raycast(centre);
    ASSERT_NE(hit, nullptr) << c.what;
    EXPECT_EQ(hit->gameObject()->name, c.hit) << c.what;
  }
}

}  // namespace
}  // namespace tunas::test
