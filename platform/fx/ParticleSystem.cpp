/*
 * Throws bursts of short-lived particles, moves them and draws them as tinted pictures or squares.
 * Play only arms a countdown; Simulate runs it down, lets Burst fill free slots through Emit, then
 * ages and moves what flies. The flying particles stay packed at the front of one array, with
 * their trail points in a second array under the same slot numbers, so whatever moves a particle
 * must move its trail too. Draw reads that state without changing it.
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/LiveSet.h"
#include "platform/world/Camera.h"
#include "platform/world/Graphics.h"
#include "platform/world/VectorPicture.h"

namespace tunas {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kFlutterRate = 9.f;  // radians per second of the confetti's turning over
constexpr float kSway = 0.6f;        // world units per second of its side-to-side drift

Vector2 Direction(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

}  // namespace

void ParticleSystem::Install(Engine& engine) { LiveSet<ParticleSystem>::Install(engine, FrameSystem::Particles); }

void ParticleSystem::Awake() {
  LiveSet<ParticleSystem>::Add(*this);
  // Seeded from the game's generator, so a run with --seed throws the same bursts.
  random_.seed(static_cast<std::uint32_t>(Random::Range(1, 1 << 30)));
  Play();
}

// Burst runs from the next Simulate whose step uses up the delay, even when startDelay is 0, so
// fields set right after creation still count. A second call while one is waiting restarts the
// delay instead of adding a burst.
void ParticleSystem::Play() {
  waiting_ = true;
  done_ = false;
  delayLeft_ = startDelay;
}

// Takes the two ends in either order: {5, 2} draws like {2, 5}. The distribution leaves out its
// upper end, so nextafter moves it one step up and hi itself can come out.
float ParticleSystem::Between(Vector2 range) {
  float lo = std::min(range.x, range.y), hi = std::max(range.x, range.y);
  return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1))(random_);
}

void ParticleSystem::Burst() {
  const int n = std::clamp(count, 0, kMaxCount);
  const int tail = std::clamp(trail, 0, kMaxTrail);
  if (particles_.empty()) {
    // Room for the bursts that can fly at once: overlapping repeats, or one Play during a burst.
    float longest = std::max(std::fabs(lifetime.x), std::fabs(lifetime.y));
    // With lifetimes up to 2 s and a repeat every 0.5 s, ceil(2 / 0.5) + 1 makes room for 5
    // bursts, so a count of 30 takes 150 slots. Particles that find no free slot are dropped by
    // the loop below.
    int bursts = repeatEvery > 0 ? static_cast<int>(std::ceil(longest / repeatEvery)) + 1 : 2;
    particles_.resize(static_cast<size_t>(std::clamp(n * bursts, n, kMaxCount)));
    trails_.resize(particles_.size() * static_cast<size_t>(tail));
  }
  const Vector3 at = transform().position();
  const Vector2 origin{at.x, at.y};
  for (int i = 0; i < n && alive_ < static_cast<int>(particles_.size()); ++i) {
    Particle& p = particles_[alive_];
    Emit(p, i, n, origin);
    // The whole trail starts at the birth place, so no ghost shows where the slot's previous
    // particle flew.
    for (int k = 0; k < tail; ++k) trails_[static_cast<size_t>(alive_ * tail + k)] = p.position;
    ++alive_;
  }
  // Setting waiting_ again also keeps Simulate from calling the system done between two bursts.
  if (repeatEvery > 0) {
    waiting_ = true;
    delayLeft_ = repeatEvery;
  }
}

void ParticleSystem::Emit(Particle& p, int index, int total, Vector2 origin) {
  // The half step centres each particle in its share of the range: 4 from a Point leave at 45,
  // 135, 225 and 315 degrees, and 3 from a 60 degree Cone about 90 leave at 70, 90 and 110.
  const float step = (index + 0.5f) / static_cast<float>(total);
  const float share = evenSpread ? step : Between({0, 1});
  float angle = direction - spread * 0.5f + spread * share;  // Cone and Box
  p.position = origin;
  switch (shape) {
    case Shape::Point:
      angle = 360.f * share;
      break;
    case Shape::Circle: {
      angle = 360.f * share;
      // The square root spreads the starts evenly over the disc's area; a plain share of the
      // radius would crowd them at the centre. Using the same angle for place and velocity makes
      // them fly straight outward.
      float r = radius * std::sqrt(Between({0, 1}));
      p.position = origin + Direction(angle) * r;
      break;
    }
    case Shape::Box:
      p.position = origin + Vector2{Between({-0.5f, 0.5f}) * boxSize.x, Between({-0.5f, 0.5f}) * boxSize.y};
      break;
    case Shape::Cone:
      break;
  }
  p.velocity = Direction(angle) * Between(speed);
  p.age = 0;
  // The floor keeps life above zero, as Draw divides by it.
  p.life = std::max(0.05f, Between(lifetime));
  p.size = std::max(0.f, Between(size));
  p.angle = Between({0, 360});
  p.spin = Between(spin);
  p.flip = Between({0, 6.2832f});
  p.color = colors.empty() ? Color32{} : colors[std::uniform_int_distribution<size_t>(0, colors.size() - 1)(random_)];
}

void ParticleSystem::Simulate(float dt) {
  if (waiting_) {
    delayLeft_ -= dt;
    if (delayLeft_ <= 0) {
      waiting_ = false;
      Burst();
    }
  }
  const int tail = std::clamp(trail, 0, kMaxTrail);
  trailClock_ += dt;
  const bool shift = tail > 0 && trailClock_ >= kTrailStep;
  // However long the frame, the trail moves by one point at most; fmod drops the whole steps that
  // were missed and keeps the remainder.
  if (shift) trailClock_ = std::fmod(trailClock_, kTrailStep);
  // The exponential makes the slowing independent of the frame rate: two steps of dt multiply to
  // the same factor as one step of 2 * dt.
  const float keep = drag > 0 ? std::exp(-drag * dt) : 1.f;
  for (int i = 0; i < alive_;) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {  // the last flying particle takes the free slot
      --alive_;
      p = particles_[alive_];
      for (int k = 0; k < tail; ++k) trails_[i * tail + k] = trails_[alive_ * tail + k];
      // i stays where it is, because the particle just moved into this slot has not been aged or
      // moved in this step yet.
      continue;
    }
    if (shift) {
      Vector2* t = &trails_[i * tail];
      // Runs from the oldest point down, so each is copied before it is overwritten.
      for (int k = tail - 1; k > 0; --k) t[k] = t[k - 1];
      t[0] = p.position;
    }
    p.velocity.y -= gravity * dt;
    p.velocity = p.velocity * keep;
    p.position = p.position + p.velocity * dt;
    p.angle += p.spin * dt;
    if (flutter) {
      p.flip += kFlutterRate * dt;
      // The sway shifts the position directly and leaves the velocity alone, so neither drag nor
      // later steps build on it.
      p.position.x += std::sin(p.flip * 0.5f) * kSway * dt;
    }
    ++i;
  }
  // done_ lets this run once for each Play. A burst that has not started yet holds waiting_, so an
  // empty system in its delay is not destroyed early.
  if (!waiting_ && alive_ == 0 && !done_) {
    done_ = true;
    if (destroyWhenDone) Object::Destroy(gameObject());
  }
}

void ParticleSystem::Draw(Graphics& graphics, const Camera& camera) {
  if (alive_ == 0) return;
  const float z = transform().position().z;
  const Vector3 a = camera.WorldToScreenPoint({0, 0, z}), b = camera.WorldToScreenPoint({1, 1, z});
  // Screen y grows downward, hence a.y - b.y to get a positive height. The scale is measured once,
  // at the object's own depth, and serves all its particles.
  const Vector2 ppu{b.x - a.x, a.y - b.y};  // pixels per world unit, across and up
  const int tail = std::clamp(trail, 0, kMaxTrail);
  for (int i = 0; i < alive_; ++i) {
    const Particle& p = particles_[i];
    const float t = p.age / p.life;
    // With fadeOut 0.3, a particle at 0.85 of its life has 0.15 / 0.3, half its opacity, left.
    const float fade = fadeOut > 0 && t > 1 - fadeOut ? (1 - t) / fadeOut : 1.f;
    const float grown = p.size * (1 + (endSize - 1) * t);
    Color32 c = p.color;
    for (int k = tail - 1; k >= 0; --k) {  // oldest first, so the particle itself lies on top
      // For a trail of 3 the shares are 0.75, 0.5 and 0.25 from newest to oldest, which below
      // gives sizes of 0.85, 0.7 and 0.55 of the particle's own.
      float share = 1 - (k + 1) / static_cast<float>(tail + 1);
      Color32 ghost = c;
      ghost.a = static_cast<std::uint8_t>(c.a * fade * share * 0.7f);
      Vector3 s = camera.WorldToScreenPoint({trails_[i * tail + k].x, trails_[i * tail + k].y, z});
      DrawOne(graphics, {s.x, s.y}, ppu, grown * (0.4f + 0.6f * share), p.angle, p.flip, ghost);
    }
    c.a = static_cast<std::uint8_t>(c.a * fade);
    Vector3 s = camera.WorldToScreenPoint({p.position.x, p.position.y, z});
    DrawOne(graphics, {s.x, s.y}, ppu, grown, p.angle, p.flip, c);
  }
}

void ParticleSystem::DrawOne(Graphics& graphics, Vector2 centre, Vector2 pixelsPerUnit, float worldSize,
                             float angle, float flip, Color32 color) {
  if (color.a == 0 || worldSize <= 0) return;
  float h = worldSize * pixelsPerUnit.y;
  float w = worldSize * pixelsPerUnit.x * (picture ? picture->aspect() : 1.f);
  // Narrowing by the cosine looks like a flat piece turning over; the floor keeps a sliver visible
  // when it is edge on.
  if (flutter) w *= std::max(0.15f, std::fabs(std::cos(flip)));
  // The longer full side is more than half the diagonal, so a rotated picture is not skipped while
  // a corner still shows.
  float reach = std::max(w, h);
  if (centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > graphics.width() ||
      centre.y - reach > graphics.height())
    return;
  Rect r{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  if (picture)
    graphics.DrawVector(*picture, r, angle, color);
  else
    graphics.FillRect(r, color);
}

void ParticleSystem::Register(Registry& reg) {
  reg.enumeration<Shape>("ParticleShape")
      .value("Point", Shape::Point)
      .value("Circle", Shape::Circle)
      .value("Cone", Shape::Cone)
      .value("Box", Shape::Box);
  reg.component<ParticleSystem>("ParticleSystem")
      .field<&ParticleSystem::count>("count")
      .field<&ParticleSystem::shape>("shape")
      .field<&ParticleSystem::radius>("radius")
      .field<&ParticleSystem::boxSize>("boxSize")
      .field<&ParticleSystem::direction>("direction")
      .field<&ParticleSystem::spread>("spread")
      .field<&ParticleSystem::evenSpread>("evenSpread")
      .field<&ParticleSystem::colors>("colors")
      .field<&ParticleSystem::speed>("speed")
      .field<&ParticleSystem::lifetime>("lifetime")
      .field<&ParticleSystem::size>("size")
      .field<&ParticleSystem::spin>("spin")
      .field<&ParticleSystem::gravity>("gravity")
      .field<&ParticleSystem::drag>("drag")
      .field<&ParticleSystem::startDelay>("startDelay")
      .field<&ParticleSystem::fadeOut>("fadeOut")
      .field<&ParticleSystem::endSize>("endSize")
      .field<&ParticleSystem::flutter>("flutter")
      .field<&ParticleSystem::trail>("trail")
      .field<&ParticleSystem::repeatEvery>("repeatEvery")
      .field<&ParticleSystem::destroyWhenDone>("destroyWhenDone")
      .field<&ParticleSystem::overUI>("overUI")
      .field<&ParticleSystem::picture>("picture")
      .field<&ParticleSystem::order>("sortingOrder")
      .op<&ParticleSystem::Play>("Play");
}

}  // namespace tunas
