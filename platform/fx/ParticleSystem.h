// A burst of particles: confetti, firework stars, sparkles. When its object is created (after
// `startDelay`) it throws out `count` particles from its shape, each with a colour from `colors`,
// a speed, a size, a spin and a lifetime drawn from their ranges; gravity pulls them down, drag
// slows them, and they fade over the last `fadeOut` part of their life. All storage is taken at
// the first burst; frames after it allocate nothing.
//
// Shapes: Point throws all round; Cone within `spread` degrees about `direction` (90 is up); Circle
// from inside `radius`, outward from the centre; Box from inside `boxSize`, like a Cone.
// A particle is the `picture` tinted with its colour (a white picture takes the colour exactly),
// or without one a filled square.
#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/world/Drawable.h"

namespace tunas {

class Engine;
class Registry;
class VectorPicture;

class ParticleSystem : public Component, public Drawable {
 public:
  enum class Shape { Point, Circle, Cone, Box };

  int count = 30;
  Shape shape = Shape::Point;
  float radius = 0.2f;
  Vector2 boxSize{1, 1};
  float direction = 90;      // degrees
  float spread = 60;         // degrees, the cone's full width
  bool evenSpread = false;   // directions evenly spaced (a ring) instead of at random
  std::vector<Color32> colors;
  Vector2 speed{2, 5};       // min, max: world units per second
  Vector2 lifetime{1, 2};    // min, max: seconds
  Vector2 size{0.1f, 0.2f};  // min, max: world units
  Vector2 spin{-180, 180};   // min, max: degrees per second
  float gravity = 0;         // world units per second squared, downward
  float drag = 0;            // share of the speed lost per second
  float startDelay = 0;
  float fadeOut = 0.3f;      // the share of a particle's life over which it fades
  float endSize = 1;         // size at the end of life, as a factor
  bool flutter = false;      // confetti: turns over and over as it falls
  int trail = 0;             // fading copies left behind each particle (up to 8)
  float repeatEvery = 0;     // > 0: bursts again every so many seconds
  bool destroyWhenDone = false;  // destroys its object once the last particle has gone
  bool overUI = true;        // drawn over screen-space canvases, by sortingOrder among them
  std::shared_ptr<VectorPicture> picture;
  int order = 100;           // registered as "sortingOrder"

  // Throws a new burst now (on top of what still flies).
  void Play();
  int aliveCount() const { return alive_; }

  void Awake() override;
  void Simulate(float dt);
  int sortingOrder() const override { return order; }
  bool overlay() const override { return overUI; }
  void Draw(Graphics& graphics, const Camera& camera) override;

  static void Install(Engine& engine);
  static void Register(Registry& reg);

 private:
  struct Particle {
    Vector2 position, velocity;
    float age = 0, life = 1;
    float size = 0.1f;
    float angle = 0, spin = 0;
    float flip = 0;  // flutter phase, radians
    Color32 color;
  };
  static constexpr int kMaxCount = 2000;
  static constexpr int kMaxTrail = 8;
  static constexpr float kTrailStep = 1.f / 30;

  void Burst();
  void Emit(Particle& p, int index, int total, Vector2 origin);
  float Between(Vector2 range);
  void DrawOne(Graphics& graphics, Vector2 centre, Vector2 pixelsPerUnit, float size, float angle, float flip,
               Color32 color);

  std::vector<Particle> particles_;  // the first alive_ are flying
  std::vector<Vector2> trails_;      // trail() positions per particle slot, newest first
  int alive_ = 0;
  bool waiting_ = false;  // a burst is due after delayLeft_
  bool done_ = false;
  float delayLeft_ = 0;
  float trailClock_ = 0;
  std::minstd_rand random_;
};

}  // namespace tunas
