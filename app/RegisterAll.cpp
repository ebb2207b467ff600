#include "app/RegisterAll.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Registry.h"
#include "shell/DontDestroy.h"

namespace tunas {

void RegisterAll(Registry& reg) {
  if (!reg.empty()) return;  // once per process
  DontDestroy::Register(reg);
}

void InstallSystems(Engine& engine) { (void)engine; }

}  // namespace tunas
