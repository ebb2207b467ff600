/*
 * Finds tween components by id to play, restart or pause them, and runs the moves that code asks
 * for. The four move calls fill a Move and hand it to Add, which queues it on the instance Install
 * made current. Each frame Step walks the queue, Advance places one object, and finished moves are
 * erased after the walk. Install must come first: without a current instance Add logs an error and
 * drops the move.
 */
#include "platform/tween/Tweens.h"

#include <cmath>

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/tween/LiveSet.h"
#include "platform/tween/Tween.h"

namespace tunas {
namespace {

template <class F>
void ForEachTweenInScene(F&& f) {
  if (!Engine::HasCurrent()) return;
  Scene& scene = Engine::Current().activeScene();
  for (size_t i = 0; i < scene.roots().size(); ++i)
    scene.roots()[i]->ForEachInTree([&](GameObject& o) {
      for (Tween* t : o.GetComponents<Tween>()) f(*t);
    });
}

}  // namespace

Tweens::~Tweens() {
  // A second Install points current_ at its own instance before the older one is released, so only
  // the instance still current may clear it.
  if (current_ == this) current_ = nullptr;
}

void Tweens::Install(Engine& engine) {
  LiveSet<Tween>::Install(engine, FrameSystem::Tweens);
  auto tweens = std::make_shared<Tweens>();
  current_ = tweens.get();
  // The callback's shared pointer keeps the instance alive for as long as the engine holds the
  // system; current_ owns nothing.
  engine.SetSystem(FrameSystem::Moves, [tweens] { tweens->Step(Time::deltaTime()); });
}

void Tweens::Play(GameObject& object, const std::string& id) {
  for (Tween* t : object.GetComponents<Tween>())
    if (t->id == id) t->Play();
}

void Tweens::Restart(GameObject& object, const std::string& id) {
  for (Tween* t : object.GetComponents<Tween>())
    if (t->id == id) t->Restart();
}

// Play and Restart reach Tween components only. A code-made move paused here stays queued with its
// delay and elapsed time standing still.
void Tweens::Pause(GameObject& object) {
  for (Tween* t : object.GetComponents<Tween>()) t->Pause();
  if (!current_) return;
  for (Move& m : current_->moves_)
    if (m.target.get() == &object) m.paused = true;
}

void Tweens::PlayAll(const std::string& id) {
  ForEachTweenInScene([&](Tween& t) {
    if (t.id == id) t.Play();
  });
}

void Tweens::RestartAll(const std::string& id) {
  ForEachTweenInScene([&](Tween& t) {
    if (t.id == id) t.Restart();
  });
}

void Tweens::MoveTo(GameObject& object, Vector3 target, float seconds, float delay, Done onComplete, Ease ease) {
  Add({.target = &object, .to = target, .amount = seconds, .delay = delay, .ease = ease,
       .onComplete = std::move(onComplete)});
}

void Tweens::LocalMoveTo(GameObject& object, Vector3 target, float seconds, float delay, Done onComplete,
                         Ease ease) {
  Add({.target = &object, .local = true, .to = target, .amount = seconds, .delay = delay, .ease = ease,
       .onComplete = std::move(onComplete)});
}

void Tweens::MoveAtSpeed(GameObject& object, Vector3 target, float unitsPerSecond, float delay, Done onComplete) {
  Add({.target = &object, .speedBased = true, .to = target, .amount = unitsPerSecond, .delay = delay,
       .onComplete = std::move(onComplete)});
}

void Tweens::LocalMoveAtSpeed(GameObject& object, Vector3 target, float unitsPerSecond, float delay,
                              Done onComplete) {
  Add({.target = &object, .local = true, .speedBased = true, .to = target, .amount = unitsPerSecond,
       .delay = delay, .onComplete = std::move(onComplete)});
}

bool Tweens::Doomed(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->destroyRequested()) return true;
  return false;
}

void Tweens::Add(Move move) {
  // An infinite time would hold progress at 0 and never complete. Negative values pass: a negative
  // delay counts as none, and negative seconds arrive on the first step.
  if (!std::isfinite(move.to.x) || !std::isfinite(move.to.y) || !std::isfinite(move.to.z) ||
      !std::isfinite(move.amount) || !std::isfinite(move.delay)) {
    Log::Error("Tweens: a move of " + move.target->path() + " to a place or in a time that is not a finite number; it stays");
    return;
  }
  if (!current_) {
    Log::Error("Tweens: no tween system is installed; " + move.target->path() + " does not move");
    return;
  }
  // A new move does not replace an earlier one of the same object. Both advance in queue order, so
  // the position written by the later one stands.
  current_->moves_.push_back(std::move(move));
}

void Tweens::Step(float dt) {
  // Moves added by a completion during the walk begin next frame.
  const size_t n = moves_.size();
  // Entries are reached by index because a completion may call Add, and the push can reallocate
  // moves_.
  for (size_t i = 0; i < n; ++i) {
    if (moves_[i].done) continue;
    GameObject* object = moves_[i].target.get();
    if (!object) {
      moves_[i].done = true;
      continue;
    }
    // A skipped move loses no time. One on a doomed object stays queued until its handle is empty,
    // then is dropped without its completion.
    if (moves_[i].paused || !object->activeInHierarchy() || Doomed(*object)) continue;
    Advance(moves_[i], dt);
    if (!moves_[i].done) continue;
    Done onComplete = std::move(moves_[i].onComplete);  // the call may add moves: no reference kept
    if (onComplete) onComplete();
  }
  std::erase_if(moves_, [](const Move& m) { return m.done; });
}

void Tweens::Advance(Move& m, float dt) {
  Transform& t = m.target->transform();
  if (m.delay > 0) {
    // Time left over from the delay goes into the move: with 0.05 s of delay left and a dt of
    // 0.08, the move starts 0.03 s in.
    m.delay -= dt;
    if (m.delay > 0) return;
    dt = -m.delay;
    m.delay = 0;
  }
  if (!m.begun) {
    m.begun = true;
    // The start is taken once the delay is over, so a change of place during the wait is
    // respected.
    m.from = m.local ? t.localPosition : t.position();
    // A distance of 6 at 3 units per second gives 2 seconds; a speed of 0 or less gives length 0,
    // which arrives at once.
    m.length = m.speedBased ? (m.amount > 0 ? Vector3::Distance(m.from, m.to) / m.amount : 0) : m.amount;
  }
  m.elapsed += dt;
  const float progress = m.length > 0 ? std::min(1.f, m.elapsed / m.length) : 1.f;
  // The last step uses the target itself, so neither rounding nor the ease curve can leave the
  // object short of it.
  const Vector3 at = progress >= 1 ? m.to : Vector3::Lerp(m.from, m.to, Easing::Evaluate(m.ease, progress));
  if (m.local)
    t.localPosition = at;
  else
    t.SetPosition(at);
  m.done = progress >= 1;
}

}  // namespace tunas
