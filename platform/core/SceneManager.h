// Scene loading by name or build index. A load takes effect at the end of the frame; a name or
// index that is not in the build list leaves the current scene running and logs an error.
#pragma once
#include <string>

namespace tunas {

class Scene;

class SceneManager {
 public:
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  static Scene& GetActiveScene();
  static int sceneCountInBuildSettings();
  static std::string GetSceneNameByBuildIndex(int buildIndex);  // empty when out of range
};

}  // namespace tunas
