/*
 * Offers scene changes and quitting as calls for interface events, at once or after delayTime
 * seconds. Loads called without an argument use sceneName, which SetSceneName or LoadLevel with a
 * name can replace. The delayed calls start a coroutine and return at once.
 */
#include "shell/LoadScene.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Tweens.h"

namespace tunas {

// Leaves sceneName alone, unlike LoadLevel with a name.
void LoadScene::GoToScene(std::string name) { SceneManager::LoadScene(name); }

void LoadScene::SetSceneName(std::string levelName) { sceneName = std::move(levelName); }

void LoadScene::LoadLevel() { SceneManager::LoadScene(sceneName); }

void LoadScene::LoadLevel(int levelID) { SceneManager::LoadScene(levelID); }

// The name is remembered, so a later LoadLevel without an argument loads the same scene.
void LoadScene::LoadLevel(std::string levelName) {
  sceneName = std::move(levelName);
  SceneManager::LoadScene(sceneName);
}

void LoadScene::RestartLevel() { SceneManager::LoadScene(SceneManager::GetActiveScene().name()); }

void LoadScene::LoadLevelWithDelay() { StartCoroutine(LoadWithDelay(sceneName)); }

// Takes a scene name despite the parameter's name, and does not store it in sceneName.
void LoadScene::LoadLevelWithDelay(std::string levelID) { StartCoroutine(LoadWithDelay(std::move(levelID))); }

// The level is a copy taken at the call; the delay is read as the wait begins.
Routine LoadScene::LoadWithDelay(std::string level) {
  co_await Wait(delayTime);
  SceneManager::LoadScene(level);
}

// Shows the object before starting its tween, and loads no scene itself. A null object is ignored.
void LoadScene::LoadLevelWithTransition(GameObject* go) {
  if (!go) return;
  go->SetActive(true);
  Tweens::Play(*go, "transition in");
}

void LoadScene::QuitApplication() { Application::Quit(); }

void LoadScene::QuitApplicationWithDelay() { StartCoroutine(QuitWithDelay()); }

Routine LoadScene::QuitWithDelay() {
  co_await Wait(delayTime);
  Application::Quit();
}

void LoadScene::LoadPreviousColoringMenu() {
  SceneManager::LoadScene(PreferenceStore::GetString("Current Coloring Menu"));
}

// The object may be destroyed by something else during the wait, so the Ref is tested again
// afterwards.
Routine LoadScene::DestroyAfter(float seconds, Ref<GameObject> go) {
  co_await Wait(seconds);
  if (go) Destroy(go.get());
}

// Overloads share one registered name, and each cast picks the overload meant: LoadLevel is
// entered three times, for no argument, an int and a string.
void LoadScene::Register(Registry& reg) {
  reg.component<LoadScene>("LoadScene")
      .field<&LoadScene::sceneName>("sceneName")
      .field<&LoadScene::delayTime>("delayTime")
      .op<&LoadScene::GoToScene>("GoToScene")
      .op<&LoadScene::SetSceneName>("SetSceneName")
      .op<static_cast<void (LoadScene::*)()>(&LoadScene::LoadLevel)>("LoadLevel")
      .op<static_cast<void (LoadScene::*)(int)>(&LoadScene::LoadLevel)>("LoadLevel")
      .op<static_cast<void (LoadScene::*)(std::string)>(&LoadScene::LoadLevel)>("LoadLevel")
      .op<&LoadScene::RestartLevel>("RestartLevel")
      .op<static_cast<void (LoadScene::*)()>(&LoadScene::LoadLevelWithDelay)>("LoadLevelWithDelay")
      .op<static_cast<void (LoadScene::*)(std::string)>(&LoadScene::LoadLevelWithDelay)>("LoadLevelWithDelay")
      .op<&LoadScene::LoadWithDelay>("LoadWithDelay")
      .op<&LoadScene::LoadLevelWithTransition>("LoadLevelWithTransition")
      .op<&LoadScene::QuitApplication>("QuitApplication")
      .op<&LoadScene::QuitApplicationWithDelay>("QuitApplicationWithDelay")
      .op<&LoadScene::QuitWithDelay>("QuitWithDelay")
      .op<&LoadScene::LoadPreviousColoringMenu>("LoadPreviousColoringMenu");
}

}  // namespace tunas
