/*
 * Enters MenulisManager in the registry with no fields or operations.
 */
#include "shell/MenulisManager.h"

#include "platform/reflect/Registry.h"

namespace tunas {

void MenulisManager::Register(Registry& reg) { reg.component<MenulisManager>("MenulisManager"); }

}  // namespace tunas
