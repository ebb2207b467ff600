// An animation that scene content lays on an object under an id: a move (world or local), a scale,
// a rotation (Euler degrees, so a full turn is 0 -> 360), a colour or a fade of the object's Colored
// sibling (a picture, a text). Several tweens may share an object and an id.
//
// Play starts or resumes (a finished tween stays finished); Restart rewinds and plays, delay
// included. "From current" (useFrom false) takes the value the object has when the tween begins,
// taken again at each Restart. loops counts plays: 0 or 1 once, 2 twice (PingPong: there and
// back), -1 forever. onComplete runs once, at the end of the last play; never for a tween on an
// object that is destroyed (or being destroyed) before the end.
#pragma once
#include <string>

#include "platform/core/Color32.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/reflect/Event.h"
#include "platform/tween/Easing.h"

namespace tunas {

class Registry;
class Colored;

class Tween : public Component {
 public:
  enum class TweenType { Move, LocalMove, Scale, Rotate, Color, Fade };
  enum class LoopType { Restart, PingPong };

  std::string id;
  TweenType type = TweenType::LocalMove;
  Vector3 from{};
  Vector3 to{};
  Color32 fromColor{};
  Color32 toColor{};
  float fromAlpha = 1;
  float toAlpha = 0;
  bool useFrom = false;   // false: from the current value
  bool relative = false;  // `to` (or toColor/toAlpha) is added to the start value
  float duration = 1;
  bool speedBased = false;  // `duration` is read as units (or degrees) per second
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 0;
  LoopType loopType = LoopType::Restart;
  bool autoPlay = true;
  Event onComplete;

  void Play();
  void Restart();
  void Pause();
  bool isPlaying() const { return playing_; }
  bool isFinished() const { return finished_; }

  void Awake() override;
  void Simulate(float dt);

  // Bindings: the tweens of this object (or, for the *All forms, of the active scene) by id.
  void PlayById(std::string tweenId);
  void RestartById(std::string tweenId);
  void PauseObject();
  void PlayAllById(std::string tweenId);
  void RestartAllById(std::string tweenId);
  static void Register(Registry& reg);

 private:
  void Rewind();
  void Begin();
  void Finish();
  void ApplyAt(int cycle, float t);
  void ApplyVector(Vector3 v);
  Vector3 CurrentVector() const;
  Colored* Target();

  bool playing_ = false;
  bool primed_ = false;  // rewound and waiting for its delay
  bool begun_ = false;   // start and end values taken
  bool nonFinite_ = false;  // a target or time that is not a number: it ends at once
  bool finished_ = false;
  bool warned_ = false;
  float delayLeft_ = 0;
  float elapsed_ = 0;
  float length_ = 0;  // seconds per play
  int cycle_ = 0;
  Vector3 startV_{}, endV_{};
  Color startC_{}, endC_{};
};

}  // namespace tunas
