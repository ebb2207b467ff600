/*
 * Moves, scales, turns, colours or fades one object over time. Rewind resets the clock and shows
 * an explicit start, Begin fixes both ends once the delay is over, and Simulate, called each frame
 * through LiveSet, advances the clock and applies the eased value until Finish. The flags carry
 * the state between them: primed_ means rewound but not begun, begun_ means the ends are fixed,
 * and finished_ blocks Play until a rewind. Looking tweens up by id is left to Tweens.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Colored.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/LiveSet.h"
#include "platform/tween/Tweens.h"

namespace tunas {
namespace {

// The largest change in a single channel, so a speed-based colour tween measures its speed in
// channel units per second.
float ColorDistance(Color a, Color b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

Color Offset(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

}  // namespace

void Tween::Awake() {
  // Joins even without autoPlay, so that a later Play has something to advance it.
  LiveSet<Tween>::Add(*this);
  if (autoPlay) Restart();
}

void Tween::Play() {
  if (finished_) return;
  // Only a tween that was never rewound needs this. After Pause it is begun or still primed, so it
  // carries on from where it stopped.
  if (!primed_ && !begun_) Rewind();
  playing_ = true;
}

void Tween::Restart() {
  Rewind();
  playing_ = true;
}

void Tween::Pause() { playing_ = false; }

// Leaves playing_ alone: a running tween starts over and a paused one stays paused.
void Tween::Rewind() {
  finished_ = false;
  begun_ = false;
  primed_ = true;
  delayLeft_ = delay;
  elapsed_ = 0;
  cycle_ = 0;
  // A tween with its own start shows it during the delay, so nothing jumps when it begins.
  if (useFrom) {
    if (type == TweenType::Color) {
      if (Colored* c = Target()) c->SetColor(fromColor);
    } else if (type == TweenType::Fade) {
      if (Colored* c = Target()) {
        // The current colour is read back so that only its alpha changes.
        Color now = c->GetColor().ToColor();
        now.a = fromAlpha;
        c->SetColor(Color32::FromColor(now));
      }
    } else {
      ApplyVector(from);
    }
  }
}

// Runs after the delay, so without useFrom the start is whatever the object shows at that moment,
// not when Play was called.
void Tween::Begin() {
  begun_ = true;
  primed_ = false;
  float distance = 0;
  if (type == TweenType::Color || type == TweenType::Fade) {
    Colored* c = Target();
    // Without a target the colours are placeholders; the tween still runs its time and completes.
    Color now = c ? c->GetColor().ToColor() : Color{};
    if (type == TweenType::Color) {
      startC_ = useFrom ? fromColor.ToColor() : now;
      endC_ = relative ? Offset(startC_, toColor.ToColor()) : toColor.ToColor();
    } else {
      startC_ = now;
      startC_.a = useFrom ? fromAlpha : now.a;
      endC_ = startC_;
      endC_.a = relative ? startC_.a + toAlpha : toAlpha;
    }
    distance = ColorDistance(startC_, endC_);
  } else {
    startV_ = useFrom ? from : CurrentVector();
    // A relative end is an offset: start 3 and to 2 end at 5.
    endV_ = relative ? startV_ + to : to;
    distance = Vector3::Distance(startV_, endV_);
  }
  // When speed-based, duration is a speed: a distance of 10 at 5 takes 2 seconds. A speed of zero
  // or less makes the tween instant instead of dividing by zero.
  length_ = speedBased ? (duration > 0 ? distance / duration : 0) : duration;
  // A target or time that is not a number would carry the object (and its body) off to nowhere.
  bool finite = std::isfinite(length_) && std::isfinite(delay) && std::isfinite(startV_.x) &&
                std::isfinite(startV_.y) && std::isfinite(startV_.z) && std::isfinite(endV_.x) &&
                std::isfinite(endV_.y) && std::isfinite(endV_.z);
  if (!finite) {
    Log::Error("Tween \"" + id + "\" on " + gameObject()->path() + ": its target or duration is not a finite number; it ends where it is");
    endV_ = startV_;
    length_ = 0;
    nonFinite_ = true;
  }
}

void Tween::Simulate(float dt) {
  if (!playing_ || finished_ || Tweens::Doomed(*gameObject())) return;
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // Time beyond the delay goes to the motion: with 0.010 left and a frame of 0.016, the tween
    // starts 0.006 in.
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  if (!begun_) Begin();
  if (nonFinite_) return Finish();
  // Zero loops still play once; any negative number means forever.
  const int plays = loops < 0 ? -1 : std::max(1, loops);
  if (length_ <= 0) {  // instant: each play ends at once
    // The last play's index decides where a PingPong ends: with two loops it is 1, so the object
    // lands back at its start. An endless instant tween is applied again each frame and never
    // finishes.
    ApplyAt(plays < 0 ? 0 : plays - 1, 1);
    if (plays > 0) Finish();
    return;
  }
  elapsed_ += dt;
  // A long frame can cross several plays. With length 0.5, three plays and 1.2 elapsed, two are
  // used up and the third is shown at 0.2 / 0.5 = 0.4. The loop ends only because length_ is above
  // zero here.
  while (elapsed_ >= length_) {
    if (plays > 0 && cycle_ + 1 >= plays) {
      ApplyAt(cycle_, 1);
      Finish();
      return;
    }
    elapsed_ -= length_;
    cycle_ = plays < 0 ? (cycle_ + 1) % 2 : cycle_ + 1;  // forever: only the parity matters
  }
  ApplyAt(cycle_, elapsed_ / length_);
}

void Tween::Finish() {
  // The flags are set before the listeners run, so one that calls Restart is not undone
  // afterwards.
  finished_ = true;
  playing_ = false;
  onComplete.Invoke();
}

void Tween::ApplyAt(int cycle, float t) {
  // Turned before easing, so the way back retraces the same curve in reverse.
  if (loopType == LoopType::PingPong && cycle % 2 == 1) t = 1 - t;
  const float e = Easing::Evaluate(ease, t);
  if (type == TweenType::Color || type == TweenType::Fade) {
    Colored* c = Target();
    if (!c) return;
    Color value{startC_.r + (endC_.r - startC_.r) * e, startC_.g + (endC_.g - startC_.g) * e,
                startC_.b + (endC_.b - startC_.b) * e, startC_.a + (endC_.a - startC_.a) * e};
    if (type == TweenType::Fade) {  // only the alpha: a colour tween may run beside it
      Color now = c->GetColor().ToColor();
      now.a = value.a;
      value = now;
    }
    c->SetColor(Color32::FromColor(value));
    return;
  }
  // Not limited to the two ends, so Back and Elastic can overshoot.
  ApplyVector(startV_ + (endV_ - startV_) * e);
}

void Tween::ApplyVector(Vector3 v) {
  Transform& t = transform();
  switch (type) {
    case TweenType::Move: t.SetPosition(v); break;
    case TweenType::LocalMove: t.localPosition = v; break;
    case TweenType::Scale: t.localScale = v; break;
    case TweenType::Rotate: t.SetLocalEulerAngles(v); break;
    case TweenType::Color:
    case TweenType::Fade: break;
  }
}

Vector3 Tween::CurrentVector() const {
  const Transform& t = transform();
  switch (type) {
    case TweenType::Move: return t.position();
    case TweenType::LocalMove: return t.localPosition;
    case TweenType::Scale: return t.localScale;
    // A reading of 350 becomes -10, so a tween to 10 turns 20 degrees through zero instead of 340
    // the long way.
    case TweenType::Rotate: {
      // Angles above 180 read as negative, so a small tilt either side of zero stays small.
      Vector3 e = t.localEulerAngles();
      for (float* a : {&e.x, &e.y, &e.z})
        if (*a > 180) *a -= 360;
      return e;
    }
    case TweenType::Color:
    case TweenType::Fade: break;
  }
  return {};
}

// Looked up on each call, so a component added later is found. The error is logged once per tween,
// not every frame.
Colored* Tween::Target() {
  Colored* c = gameObject()->GetComponent<Colored>();
  if (!c && !warned_) {
    warned_ = true;
    Log::Error("Tween '" + id + "' on " + gameObject()->path() +
               ": a colour or fade needs a picture or text on the same object; it only keeps time");
  }
  return c;
}

// These act on tweens found by Tweens on this object, or everywhere for the All forms, not on this
// tween alone.
void Tween::PlayById(std::string tweenId) { Tweens::Play(*gameObject(), tweenId); }
void Tween::RestartById(std::string tweenId) { Tweens::Restart(*gameObject(), tweenId); }
void Tween::PauseObject() { Tweens::Pause(*gameObject()); }
void Tween::PlayAllById(std::string tweenId) { Tweens::PlayAll(tweenId); }
void Tween::RestartAllById(std::string tweenId) { Tweens::RestartAll(tweenId); }

void Tween::Register(Registry& reg) {
  reg.enumeration<TweenType>("TweenType")
      .value("Move", TweenType::Move)
      .value("LocalMove", TweenType::LocalMove)
      .value("Scale", TweenType::Scale)
      .value("Rotate", TweenType::Rotate)
      .value("Color", TweenType::Color)
      .value("Fade", TweenType::Fade);
  reg.enumeration<LoopType>("LoopType").value("Restart", LoopType::Restart).value("PingPong", LoopType::PingPong);
  // The operations are registered under shorter names than their methods: "Play" calls PlayById,
  // not Play.
  reg.component<Tween>("Tween")
      .field<&Tween::id>("id")
      .field<&Tween::type>("type")
      .field<&Tween::from>("from")
      .field<&Tween::to>("to")
      .field<&Tween::fromColor>("fromColor")
      .field<&Tween::toColor>("toColor")
      .field<&Tween::fromAlpha>("fromAlpha")
      .field<&Tween::toAlpha>("toAlpha")
      .field<&Tween::useFrom>("useFrom")
      .field<&Tween::relative>("relative")
      .field<&Tween::duration>("duration")
      .field<&Tween::speedBased>("speedBased")
      .field<&Tween::delay>("delay")
      .field<&Tween::ease>("ease")
      .field<&Tween::loops>("loops")
      .field<&Tween::loopType>("loopType")
      .field<&Tween::autoPlay>("autoPlay")
      .field<&Tween::onComplete>("onComplete")
      .op<&Tween::PlayById>("Play")
      .op<&Tween::RestartById>("Restart")
      .op<&Tween::PauseObject>("Pause")
      .op<&Tween::PlayAllById>("PlayAll")
      .op<&Tween::RestartAllById>("RestartAll");
}

}  // namespace tunas
