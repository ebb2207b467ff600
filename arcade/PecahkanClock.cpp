/*
 * Handles the two ways a clock leaves play: a press, which pays out time, and contact with the
 * "Reset" area, which pays nothing. Both paths report a big clock to MiniGamePilihBelon and then
 * destroy the object.
 */
#include "arcade/PecahkanClock.h"

#include "arcade/MiniGamePilihBelon.h"
#include "learning/PlayParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void PecahkanClock::Update() { MiniGamePilihBelon::Drift(transform(), movespeed); }

void PecahkanClock::OnMouseDown() {
  Log::Info("click clock");
  MiniGamePilihBelon* game = MiniGamePilihBelon::Instance();
  // Once play is over a press does nothing, and the clock stays until it drifts out.
  if (!game || !game->flagIsPlaying) return;
  game->AddTime(timeAdded);
  if (clock == Clock::big) game->CaptureBigClock();
  Vector3 at = transform().position();
  // The default of 5 shows "+5" half a unit above the clock.
  game->SpawnWord("+" + std::to_string(timeAdded), Vector3{at.x, at.y + 0.5f, 0}, Color32{255, 0, 255, 255});
  if (PlayParticleEffect* fx = PlayParticleEffect::Instance()) fx->SpawnParticleEffect(at, 4);
  Destroy(gameObject());
}

void PecahkanClock::OnTriggerEnter2D(Collider2D& other) {
  // The area that sweeps the clock away may have marked it destroyed already: it still escapes.
  if (!other.CompareTag("Reset") || escaped_) return;
  // Set before the frenzy is ended, so a further contact returns at the check above.
  escaped_ = true;
  if (clock == Clock::big)
    if (MiniGamePilihBelon* game = MiniGamePilihBelon::Instance()) game->CaptureBigClock();
  Destroy(gameObject());
}

void PecahkanClock::Register(Registry& reg) {
  using P = PecahkanClock;
  reg.enumeration<Clock>("PecahkanClock.Clock").value("small", Clock::small).value("big", Clock::big);
  reg.component<P>("PecahkanClock")
      .field<&P::clock>("clock")
      .field<&P::timeAdded>("timeAdded")
      .field<&P::movespeed>("movespeed");
}

}  // namespace tunas
