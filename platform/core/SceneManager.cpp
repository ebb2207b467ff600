/*
 * Forwards to the current Engine, which holds the active scene and the build list; no state is
 * kept here.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"

namespace tunas {

void SceneManager::LoadScene(const std::string& name) { Engine::Current().RequestLoad(name); }
void SceneManager::LoadScene(int buildIndex) { Engine::Current().RequestLoad(buildIndex); }
Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

int SceneManager::sceneCountInBuildSettings() {
  return static_cast<int>(Engine::Current().buildList().size());
}

std::string SceneManager::GetSceneNameByBuildIndex(int buildIndex) {
  auto& list = Engine::Current().buildList();
  // Checked before indexing: with three scenes, 0 to 2 give a name, while -1 and 3 give an empty
  // string.
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
  return list[buildIndex].name;
}

}  // namespace tunas
