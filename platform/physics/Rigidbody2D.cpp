/*
 * Makes the body type's three values and the component's five fields known to the registry under
 * text names written out separately from the C++ identifiers, so renaming a member in code leaves
 * its registered name unchanged.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/reflect/Registry.h"

namespace tunas {

void Rigidbody2D::Register(Registry& reg) {
  reg.enumeration<RigidbodyType2D>("RigidbodyType2D")
      .value("Dynamic", RigidbodyType2D::Dynamic)
      .value("Kinematic", RigidbodyType2D::Kinematic)
      .value("Static", RigidbodyType2D::Static);
  reg.component<Rigidbody2D>("Rigidbody2D")
      .field<&Rigidbody2D::bodyType>("bodyType")
      .field<&Rigidbody2D::gravityScale>("gravityScale")
      .field<&Rigidbody2D::velocity>("velocity")
      .field<&Rigidbody2D::simulated>("simulated")
      .field<&Rigidbody2D::freezeRotation>("freezeRotation");
}

}  // namespace tunas
