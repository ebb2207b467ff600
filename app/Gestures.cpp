/*
 * Builds closures that feed a tap or a key press to Input over two calls: each keeps its own frame
 * counter, and from the third call on returns false.
 */
#include "app/Gestures.h"

namespace tunas {

Gestures::Step Gestures::Tap(Vector2 at) {
  int frame = 0;
  return [at, frame]() mutable {
    switch (frame++) {
      case 0: Input::FeedPointerDown(at); return true;
      case 1: Input::FeedPointerUp(at); return true;
      default: return false;
    }
  };
}

Gestures::Step Gestures::Press(Key key) {
  int frame = 0;
  return [key, frame]() mutable {
    switch (frame++) {
      case 0: Input::FeedKey(key, true); return true;
      case 1: Input::FeedKey(key, false); return true;
      default: return false;
    }
  };
}

}  // namespace tunas
