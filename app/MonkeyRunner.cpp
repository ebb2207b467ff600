/*
 * Plays the game at random until a set moment on the game clock. Each frame BeforeFrame gathers
 * new error lines, checks the time, then feeds one part of the current gesture; when that is used
 * up, Next picks another by a weighted roll and its first part goes out in the same frame. The
 * choices share one generator, so adding or removing a draw shifts the ones after it for a given
 * seed.
 */
#include "app/MonkeyRunner.h"

#include <algorithm>
#include <cmath>

#include "app/Gestures.h"
#include "app/SceneQuery.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Screen.h"

namespace tunas {

MonkeyRunner::MonkeyRunner(Engine& engine, double seconds, std::uint32_t seed)
    : engine_(engine), endUs_(Time::timeUs() + std::llround(seconds * 1e6)), seed_(seed), rng_(seed) {
  // Errors logged before the run, such as while the first scene loaded, are not counted against
  // it.
  errorsSeen_ = Log::Errors().size();
}

MonkeyRunner::State MonkeyRunner::BeforeFrame() {
  // Comes before the time check, so that errors from the last frame still reach the summary.
  CollectErrors();
  if (Time::timeUs() >= endUs_) return State::Finished;
  if (gesture_ && gesture_()) return State::Running;
  gesture_ = nullptr;
  Next();
  // A wait of one frame returns false at once; clearing it lets this frame pass without input.
  if (gesture_ && !gesture_()) gesture_ = nullptr;
  return State::Running;
}

// What a child does next: mostly a tap on something that answers, sometimes a tap anywhere, a
// drag, a wait, the back key, or another screen altogether.
void MonkeyRunner::Next() {
  unsigned roll = rng_() % 100;
  if (roll < 55) {
    auto targets = SceneQuery::Tappables();
    Tap(targets.empty() ? AnyPoint() : targets[rng_() % targets.size()].centre);
  } else if (roll < 70) {
    Tap(AnyPoint());
  } else if (roll < 85) {
    Drag(AnyPoint(), AnyPoint(), 2 + static_cast<int>(rng_() % 40));
  } else if (roll < 93) {
    int frames = 1 + static_cast<int>(rng_() % 90);
    // A wait of 5 returns true four times; the fifth call ends it, and the next move starts in
    // that frame.
    gesture_ = [frames]() mutable { return --frames > 0; };
  } else if (roll < 98) {
    Back();
  } else {
    const auto& list = engine_.buildList();
    if (list.empty()) return;
    const std::string& name = list[rng_() % list.size()].name;
    ++jumps_;
    if (!engine_.LoadNow(name)) Log::Error("monkey: cannot open " + name);
  }
}

Vector2 MonkeyRunner::AnyPoint() {
  return {static_cast<float>(rng_() % std::max(1, Screen::width())),
          static_cast<float>(rng_() % std::max(1, Screen::height()))};
}

void MonkeyRunner::Tap(Vector2 at) {
  ++taps_;
  gesture_ = Gestures::Tap(at);
}

void MonkeyRunner::Drag(Vector2 from, Vector2 to, int frames) {
  ++drags_;
  int frame = 0;
  // With frames = 2: down, a move halfway, a move to the end, up, then false. Next passes at least
  // 2, so the division is never by zero.
  gesture_ = [from, to, frames, frame]() mutable {
    if (frame == 0) Input::FeedPointerDown(from);
    else if (frame <= frames) Input::FeedPointerMove(from + (to - from) * (static_cast<float>(frame) / frames));
    else if (frame == frames + 1) Input::FeedPointerUp(to);
    else return false;
    ++frame;
    return true;
  };
}

// The back key on the home screen quits the game, which would end the run early.
void MonkeyRunner::Back() {
  if (engine_.activeScene().name() == "home") return Tap(AnyPoint());
  ++backs_;
  gesture_ = Gestures::Press(Key::Escape);
}

void MonkeyRunner::CollectErrors() {
  const auto& all = Log::Errors();
  // Starting over can meet lines already kept; the search by text below adds each only once.
  if (all.size() < errorsSeen_) errorsSeen_ = 0;  // the log dropped its oldest lines
  for (size_t i = errorsSeen_; i < all.size(); ++i)
    if (std::find(errors_.begin(), errors_.end(), all[i]) == errors_.end()) errors_.push_back(all[i]);
  errorsSeen_ = all.size();
}

std::string MonkeyRunner::Summary() const {
  std::string out = "monkey: seed " + std::to_string(seed_) + ", " + std::to_string(Time::timeUs() / 1000000) +
                    " s of play, " + std::to_string(taps_) + " taps, " + std::to_string(drags_) + " drags, " +
                    std::to_string(backs_) + " back presses, " + std::to_string(jumps_) + " screen changes, " +
                    std::to_string(errors_.size()) + " different errors";
  for (const std::string& e : errors_) out += "\n  error: " + e;
  return out;
}

}  // namespace tunas
