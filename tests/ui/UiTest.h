// The fixture of the interface tests: an engine with the Probe registered (bindings call
// `Probe.Take` on a /Log object), and the pointer driven frame by frame through Input, as the
// backend's event pump drives it. The null graphics gives a 1280 x 720 screen, so a canvas
// scaled from 1280 x 720 maps reference pixels one to one onto screen pixels.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

namespace tunas::test {

class UiTest : public EngineTest {
 protected:
  UiTest() {
    Probe::Register();
    Probe::journal().clear();
  }

  // Where an object's rectangle is on screen now (pixels, y down).
  Rect ScreenRect(const std::string& path) {
    GameObject* o = Find(path);
    if (!o || !o->GetComponent<RectTransform>()) {
      ADD_FAILURE() << "no rectangle at " << path;
      return {};
    }
    if (Canvas* root = Canvas::RootOf(*o)) root->UpdateLayout();
    return o->GetComponent<RectTransform>()->screenRect();
  }
  Vector2 Centre(const std::string& path) {
    Rect r = ScreenRect(path);
    return {r.x + r.w / 2, r.y + r.h / 2};
  }

  // Each is one frame's input followed by that frame.
  void Down(Vector2 p) {
    Input::FeedPointerDown(p);
    Step();
  }
  void MoveTo(Vector2 p) {
    Input::FeedPointerMove(p);
    Step();
  }
  void Up(Vector2 p) {
    Input::FeedPointerUp(p);
    Step();
  }
  void Tap(Vector2 p) {
    Down(p);
    Up(p);
  }
  void Type(const std::string& utf8) {
    Input::FeedText(utf8);
    Step();
  }

  // What the bindings passed to Probe.Take on /Log since the last call.
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (auto& e : Entries("log.text ")) out.push_back(e.substr(9));
    Probe::journal().clear();
    return out;
  }
};

}  // namespace tunas::test
