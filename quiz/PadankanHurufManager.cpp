/*
 * Registers the letter-matching marker by name alone; it has no fields.
 */
#include "quiz/PadankanHurufManager.h"

#include "platform/reflect/Registry.h"

namespace tunas {

void PadankanHurufManager::Register(Registry& reg) {
  reg.component<PadankanHurufManager>("PadankanHurufManager");
}

}  // namespace tunas
