// Navigation for a scene's buttons: load by name or build index, now, after `delayTime`, after a
// transition; back to the last colouring menu; restart; quit.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Registry;

class LoadScene : public Component {
 public:
  static void Register(Registry& reg);
  static LoadScene* Instance() { return instance_.get(); }

  std::string sceneName;
  float delayTime = 0;

  void Awake() override { instance_ = this; }

  void GoToScene(std::string name);
  void SetSceneName(std::string levelName);
  void LoadLevel();
  void LoadLevel(int levelID);
  void LoadLevel(std::string levelName);
  void RestartLevel();
  void LoadLevelWithDelay();
  void LoadLevelWithDelay(std::string levelID);
  Routine LoadWithDelay(std::string level);
  void LoadLevelWithTransition(GameObject* go);
  void QuitApplication();
  void QuitApplicationWithDelay();
  Routine QuitWithDelay();
  void LoadPreviousColoringMenu();
  // Not started here: the caller starts it.
  Routine DestroyAfter(float seconds, Ref<GameObject> go);

 private:
  static inline Ref<LoadScene> instance_;
};

}  // namespace tunas
