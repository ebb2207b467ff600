/*
 * Keeps the player's input in one shared State, which the Feed calls write and the getters read.
 * Held keys, the pointer's position and live touches carry over from frame to frame, while down
 * and up marks, wheel turns and typed text last until the next BeginFrame. BeginFrame must
 * therefore come before a frame's Feed calls, or it wipes what they reported. Touches also pass
 * through the pointer calls while simulation is on, so code that reads the mouse works with a
 * finger.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tunas {
namespace {

// down and up mark changes only, so a repeated Press while held sets nothing new. A press and
// release within one frame leave both marks set with held false, so a quick tap is still seen.
struct Button {
  bool held = false, down = false, up = false;
  void Press() {
    if (!held) down = true;
    held = true;
  }
  void Release() {
    if (held) up = true;
    held = false;
  }
};

struct State {
  std::array<Button, static_cast<size_t>(Key::Count)> keys{};
  Button pointer;
  Vector2 pointerPosition;
  bool pointerKnown = false;
  Vector2 wheel;  // this frame's
  std::vector<Touch> touches;
  std::int64_t pointerFinger = -1;  // the finger that drives the pointer while simulating
  bool simulate = true;
  std::string typed;
  bool textActive = false;
  std::function<void()> startText, stopText;
};

State& S() {
  static State state;
  return state;
}

Button& KeyState(Key key) {
  // Key::Count has no slot of its own; the clamp keeps the index inside the array.
  size_t i = std::min(static_cast<size_t>(key), S().keys.size() - 1);
  return S().keys[i];
}

}  // namespace

bool Input::GetKey(Key key) { return key != Key::Count && KeyState(key).held; }
bool Input::GetKeyDown(Key key) { return key != Key::Count && KeyState(key).down; }
bool Input::GetKeyUp(Key key) { return key != Key::Count && KeyState(key).up; }

bool Input::GetMouseButton(int button) { return button == 0 && S().pointer.held; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().pointer.down; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().pointer.up; }
Vector2 Input::mousePosition() { return S().pointerPosition; }
bool Input::pointerPresent() { return S().pointerKnown; }
Vector2 Input::mouseScrollDelta() { return S().wheel; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) return {};
  return S().touches[static_cast<size_t>(index)];
}
bool Input::simulateMouseWithTouches() { return S().simulate; }
void Input::SetSimulateMouseWithTouches(bool on) {
  S().simulate = on;
  // Lets go of the pointer here, since later events of that finger no longer reach it and the
  // button would stay held.
  if (!on && S().pointerFinger >= 0) {
    S().pointerFinger = -1;
    S().pointer.Release();
  }
}

const std::string& Input::inputString() { return S().typed; }

void Input::StartTextInput() {
  if (S().textActive) return;
  // The flag changes before the hook runs, so a hook that calls StartTextInput again returns at
  // once.
  S().textActive = true;
  if (S().startText) S().startText();
}
void Input::StopTextInput() {
  if (!S().textActive) return;
  S().textActive = false;
  if (S().stopText) S().stopText();
}
bool Input::textInputActive() { return S().textActive; }
void Input::SetTextInputHooks(std::function<void()> start, std::function<void()> stop) {
  S().startText = std::move(start);
  S().stopText = std::move(stop);
}

void Input::BeginFrame() {
  State& s = S();
  for (auto& k : s.keys) k.down = k.up = false;
  s.pointer.down = s.pointer.up = false;
  s.wheel = {};
  s.typed.clear();
  // Ended touches were listed for one frame; the others have not moved yet this frame.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : s.touches) t.phase = TouchPhase::Stationary;
}

void Input::FeedKey(Key key, bool down) {
  if (key == Key::Count) return;
  down ? KeyState(key).Press() : KeyState(key).Release();
}

void Input::FeedPointerMove(Vector2 position) {
  S().pointerPosition = position;
  S().pointerKnown = true;
}
void Input::FeedPointerDown(Vector2 position) {
  FeedPointerMove(position);
  S().pointer.Press();
}
void Input::FeedPointerUp(Vector2 position) {
  FeedPointerMove(position);
  S().pointer.Release();
}

void Input::FeedWheel(Vector2 notches) {
  // Several wheel events in one frame add up; a non-finite one is dropped, as it would spoil the
  // whole sum.
  if (std::isfinite(notches.x) && std::isfinite(notches.y)) S().wheel = S().wheel + notches;
}

void Input::FeedTouch(std::int64_t fingerId, Vector2 position, TouchPhase phase) {
  State& s = S();
  auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  if (it == s.touches.end()) {
    if (phase != TouchPhase::Began) return;  // a finger we never saw go down
    s.touches.push_back({fingerId, position, phase});
  } else {
    it->position = position;
    // A finger that began and moved in the same frame still reads as began.
    if (!(it->phase == TouchPhase::Began && phase == TouchPhase::Moved)) it->phase = phase;
  }
  if (!s.simulate) return;
  bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
  // Only a new touch can take a free pointer. When the driving finger lifts, another that is
  // already down does not take over, so the pointer does not jump across to it.
  if (phase == TouchPhase::Began && s.pointerFinger < 0) {
    s.pointerFinger = fingerId;
    FeedPointerDown(position);
  } else if (fingerId == s.pointerFinger) {
    if (ends) {
      s.pointerFinger = -1;
      FeedPointerUp(position);
    } else {
      FeedPointerMove(position);
    }
  }
}

void Input::FeedText(const std::string& utf8) { S().typed += utf8; }

// Held buttons are cleared without an up mark, so code waiting for GetKeyUp or GetMouseButtonUp
// does not see one. Text input goes through StopTextInput so that the platform's hook runs too.
void Input::Reset() {
  State& s = S();
  s.keys = {};
  s.pointer = {};
  s.pointerKnown = false;
  s.wheel = {};
  s.touches.clear();
  s.pointerFinger = -1;
  s.typed.clear();
  if (s.textActive) StopTextInput();
}

}  // namespace tunas
