// A short keyframed animation of an object and its children: a hop, a squash, a wave, a wing flap.
// An Animator plays one clip at a time as its state. Keys are layered over wherever the object
// already is, so an animated character can still be moved and scaled by tweens and game code:
//   LocalPosition  offset from the object's own position (0 = where it is)
//   LocalRotation  Euler degrees turned on top of its own rotation
//   LocalScale     factor of its own scale (1 = as it is)
//   Color, Alpha   the Colored sibling's colour, or only its alpha (0..1), set as keyed
// Between keys values move by the track's ease; before the first key and after the last they hold.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/Vector3.h"
#include "platform/reflect/Event.h"
#include "platform/tween/Easing.h"

namespace tunas {

class Registry;

struct AnimationClip {
  enum class Property { LocalPosition, LocalRotation, LocalScale, Color, Alpha };

  struct Key {
    float time = 0;  // seconds from the clip's start
    Vector3 value{};
    Color32 color{};
    float alpha = 1;
  };

  struct Track {
    std::string path;  // a child path like "Body/Wing"; empty for the animator's own object
    Property property = Property::LocalPosition;
    Ease ease = Ease::InOutSine;
    std::vector<Key> keys;
  };

  // A call made when the clip's time passes `time` (a voice at this frame, a step sound).
  struct EventKey {
    float time = 0;
    Event call;
  };

  std::string name;  // the state's name, which is also the trigger that plays it
  float length = 1;  // seconds
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<EventKey> events;

  static void Register(Registry& reg);
};

}  // namespace tunas
