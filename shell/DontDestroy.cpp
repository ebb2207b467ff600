/*
 * Marks its object at Start to survive later scene loads.
 */
#include "shell/DontDestroy.h"

#include "platform/reflect/Registry.h"

namespace tunas {

void DontDestroy::Start() { DontDestroyOnLoad(gameObject()); }

void DontDestroy::Register(Registry& reg) { reg.component<DontDestroy>("DontDestroy"); }

}  // namespace tunas
