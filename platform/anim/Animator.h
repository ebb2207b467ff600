// A small state machine of keyframe clips. It rests in its idle clip; SetTrigger(name) plays the
// clip of that name from its start (cutting short whatever played), and a clip that does not loop
// returns to idle when it ends. Event keys of the playing clip fire once each time the clip's time
// passes them.
#pragma once
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"

namespace tunas {

class Engine;
class Registry;

class Animator : public Component {
 public:
  std::vector<AnimationClip> clips;
  std::string idle = "idle";  // the resting state; no clip of that name: rest without motion
  float speed = 1;

  void SetTrigger(std::string trigger);
  // The playing state's name, or empty at rest.
  const std::string& currentState() const;
  float stateTime() const { return time_; }

  void Awake() override;
  void OnDisable() override;  // takes the layer off: a hidden or disabled animator leaves no pose
  void Simulate(float dt);

  static void Install(Engine& engine);
  static void Register(Registry& reg);

 private:
  // One animated property of one object, with what the layer has put on it so far.
  struct Binding {
    Ref<GameObject> target;
    AnimationClip::Property property;
    Vector3 applied{};  // position offset, Euler offset, or scale factor
    Vector3 wanted{};
    Color32 rest{};  // colour before any clip
    Color32 appliedColor{};
    Color32 wantedColor{};
  };
  void Bind();
  int BindingFor(GameObject& target, AnimationClip::Property property);
  int FindClip(const std::string& name) const;
  void Enter(int clip);
  bool FireEvents(float from, float to, bool includeEnd);  // false when an event changed the state
  void Sample();
  void Neutralise();
  void Apply();

  std::vector<Binding> bindings_;
  std::vector<std::vector<int>> trackBinding_;  // per clip, per track: index in bindings_, or -1
  std::vector<std::string> missing_;            // triggers already reported as unknown
  bool bound_ = false;
  int clip_ = -1;
  float time_ = 0;
  unsigned serial_ = 0;  // changes with every state entered
};

}  // namespace tunas
