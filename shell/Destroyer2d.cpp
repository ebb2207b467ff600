/*
 * Destroys the other object of a trigger or collision, whatever it is: there is no filter by kind.
 */
#include "shell/Destroyer2d.h"

#include "platform/physics/Collision2D.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void Destroyer2d::OnTriggerEnter2D(Collider2D& other) { Destroy(other.gameObject()); }

void Destroyer2d::OnCollisionEnter2D(Collision2D& collision) { Destroy(collision.gameObject()); }

void Destroyer2d::Register(Registry& reg) { reg.component<Destroyer2d>("Destroyer2d"); }

}  // namespace tunas
