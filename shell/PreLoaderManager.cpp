/*
 * Holds the splash with a coroutine wait, so the frame loop keeps running until the home scene is
 * loaded.
 */
#include "shell/PreLoaderManager.h"

#include "platform/core/SceneManager.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void PreLoaderManager::Start() { StartCoroutine(IELoadHome()); }

Routine PreLoaderManager::IELoadHome() {
  co_await Wait(delay);
  SceneManager::LoadScene("home");
}

void PreLoaderManager::Register(Registry& reg) {
  reg.component<PreLoaderManager>("PreLoaderManager").field<&PreLoaderManager::delay>("delay");
}

}  // namespace tunas
