// Tweens by object and id, and moves made by code. A code-made move holds its object by handle: it
// ends with the object, and its completion is then never called; otherwise the completion runs
// exactly once, when the object arrives. A move waits while its object is inactive.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Easing.h"

namespace tunas {

class Engine;
class GameObject;

class Tweens {
 public:
  Tweens() = default;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;
  ~Tweens();
  // Tween components and code-made moves advance in the engine's Simulate phase.
  static void Install(Engine& engine);

  // The object's tweens with that id. Play starts or resumes; Restart rewinds and plays.
  static void Play(GameObject& object, const std::string& id);
  static void Restart(GameObject& object, const std::string& id);
  // Every tween of the object and its code-made moves.
  static void Pause(GameObject& object);
  // Every tween with that id in the active scene (on hidden objects too: they run once shown).
  static void PlayAll(const std::string& id);
  static void RestartAll(const std::string& id);

  using Done = std::function<void()>;
  static void MoveTo(GameObject& object, Vector3 target, float seconds, float delay = 0, Done onComplete = {},
                     Ease ease = Ease::OutQuad);
  static void LocalMoveTo(GameObject& object, Vector3 target, float seconds, float delay = 0,
                          Done onComplete = {}, Ease ease = Ease::OutQuad);
  // Constant speed, in world (or local) units per second.
  static void MoveAtSpeed(GameObject& object, Vector3 target, float unitsPerSecond, float delay = 0,
                          Done onComplete = {});
  static void LocalMoveAtSpeed(GameObject& object, Vector3 target, float unitsPerSecond, float delay = 0,
                               Done onComplete = {});

  // The object or one of its parents is being destroyed this frame: nothing of it should move on.
  static bool Doomed(const GameObject& object);

 private:
  struct Move {
    Ref<GameObject> target;
    bool local = false;
    bool speedBased = false;
    bool paused = false;
    bool begun = false;
    bool done = false;
    Vector3 from{}, to{};
    float amount = 0;  // seconds, or units per second
    float length = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::Linear;
    Done onComplete;
  };
  static void Add(Move move);
  void Step(float dt);
  void Advance(Move& move, float dt);

  static inline Tweens* current_ = nullptr;
  std::vector<Move> moves_;
};

}  // namespace tunas
