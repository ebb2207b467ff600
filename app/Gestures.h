// The input of a tap and of a key press, one frame at a time, as the automation and the monkey
// feed them: each call of the returned step feeds the next frame's part and says whether there was
// one (a tap is a pointer down in one frame and the up in the next).
#pragma once
#include <functional>

#include "platform/core/Vector3.h"
#include "platform/input/Input.h"

namespace tunas {

class Gestures {
 public:
  using Step = std::function<bool()>;
  static Step Tap(Vector2 at);
  static Step Press(Key key);
};

}  // namespace tunas
