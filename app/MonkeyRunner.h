// A child let loose on the game for a number of seconds of game time: taps (mostly on what can be
// tapped, now and then anywhere), drags across the screen, back presses and jumps to any screen of
// the build list, all drawn from one seed so a run can be played again. Every error line logged
// meanwhile is collected; the run passes when there is none.
#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Vector3.h"

namespace tunas {

class Engine;

class MonkeyRunner {
 public:
  enum class State { Running, Finished };
  MonkeyRunner(Engine& engine, double seconds, std::uint32_t seed);

  // Feeds the coming frame's input; Finished once the time is up.
  State BeforeFrame();
  // One line: what was done, and the errors seen (each different one once).
  std::string Summary() const;
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  void Next();
  void Tap(Vector2 at);
  void Drag(Vector2 from, Vector2 to, int frames);
  void Back();
  Vector2 AnyPoint();
  void CollectErrors();

  Engine& engine_;
  std::int64_t endUs_;
  std::uint32_t seed_;
  std::mt19937 rng_;
  std::function<bool()> gesture_;  // feeds one frame; false when done
  std::vector<std::string> errors_;
  size_t errorsSeen_ = 0;
  int taps_ = 0, drags_ = 0, backs_ = 0, jumps_ = 0;
};

}  // namespace tunas
