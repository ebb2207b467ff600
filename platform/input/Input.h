// What the player does this frame: keys, the primary pointer (mouse button 0 or, while mouse
// simulation is on, the first touch), the mouse wheel, the touch list and typed text. The SDL backend feeds it
// from its events; the automation feeds it the same way; game code only reads it.
//
// A frame: BeginFrame() clears the per-frame flags (down/up this frame, typed text), then the
// backend's Feed* calls for the frame's events, then the Events phase routes the pointer.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Vector3.h"

namespace tunas {

// The keys the game reads. Android's back button arrives as Escape (the backend maps AC_BACK).
enum class Key { Escape, Return, Backspace, Delete, Left, Right, Home, End, Tab, Space, F11, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  std::int64_t fingerId = 0;
  Vector2 position;  // drawable pixels, y down
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Keys.
  static bool GetKey(Key key);      // held
  static bool GetKeyDown(Key key);  // went down this frame
  static bool GetKeyUp(Key key);    // went up this frame

  // The primary pointer (button 0 only; other buttons are ignored). Pixels, y down.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  static bool pointerPresent();  // a pointer position is known (a mouse moved or a finger touched)
  // The mouse wheel's turn this frame, in notches (a touchpad gives fractions): y away from the
  // player (towards earlier content), x to the right.
  static Vector2 mouseScrollDelta();

  // Touches, in the order they began; ended touches stay listed for the frame they end in.
  static int touchCount();
  static Touch GetTouch(int index);  // a default Touch when index is out of range
  // When on (the default), the first finger also drives the primary pointer.
  static bool simulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool on);

  // Text typed this frame (UTF-8, as the platform delivers it; filtering is the field's job).
  static const std::string& inputString();

  // Text entry: an input field that takes focus asks for the platform's text input (the
  // on-screen keyboard on a phone). The backend installs the hooks; without them these do nothing.
  static void StartTextInput();
  static void StopTextInput();
  static bool textInputActive();
  static void SetTextInputHooks(std::function<void()> start, std::function<void()> stop);

  // Feeding, by the backend and the automation.
  static void BeginFrame();
  static void FeedKey(Key key, bool down);
  static void FeedPointerMove(Vector2 position);
  static void FeedPointerDown(Vector2 position);  // button 0
  static void FeedPointerUp(Vector2 position);
  static void FeedWheel(Vector2 notches);
  static void FeedTouch(std::int64_t fingerId, Vector2 position, TouchPhase phase);
  static void FeedText(const std::string& utf8);
  // Forgets everything held (a new engine, a lost focus); keeps the simulation switch and the hooks.
  static void Reset();
};

}  // namespace tunas
