/*
 * Jump and landing work through one flag, isGrounded: Jump clears it and a collision with the
 * ground sets it, so a press in mid-air does nothing.
 */
#include "arcade/Ship.h"

#include "audio/PlayAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void Ship::Jump() {
  if (!isGrounded) return;
  auto* body = GetComponent<Rigidbody2D>();
  // Checked before isGrounded is cleared, so a ship without a body is not left marked as airborne.
  if (!body) {
    Log::Error("Ship: " + gameObject()->name + " has no Rigidbody2D to jump with");
    return;
  }
  isGrounded = false;
  // Replaces the velocity instead of adding to it.
  body->velocity = {jumpHeightX, jumpHeightY};
  if (PlayAudio* voice = PlayAudio::Instance()) voice->PlayAudioClip(clipJump);
}

void Ship::OnCollisionEnter2D(Collision2D& collision) {
  if (collision.CompareTag("ground")) isGrounded = true;
}

void Ship::Register(Registry& reg) {
  reg.component<Ship>("Ship")
      .field<&Ship::clipJump>("clipJump")
      .field<&Ship::jumpHeightX>("jumpHeightX")
      .field<&Ship::jumpHeightY>("jumpHeightY")
      .field<&Ship::isGrounded>("isGrounded")
      .op<&Ship::Jump>("Jump");
}

}  // namespace tunas
