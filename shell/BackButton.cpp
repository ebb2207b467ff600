/*
 * Watches each frame for a fresh press of Escape and answers with one of three outcomes: quitting,
 * the scene named in the store, or a fixed scene.
 */
#include "shell/BackButton.h"

#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void BackButton::Update() {
  if (!Input::GetKeyDown(Key::Escape)) return;
  // The order is the priority: sceneNameToLoad counts only when both flags are false.
  if (quitApplication)
    Application::Quit();
  else if (previousePage)
    SceneManager::LoadScene(PreferenceStore::GetString("Current Coloring Menu"));
  else
    SceneManager::LoadScene(sceneNameToLoad);
}

void BackButton::Register(Registry& reg) {
  reg.component<BackButton>("BackButton")
      .field<&BackButton::previousePage>("previousePage")
      .field<&BackButton::quitApplication>("quitApplication")
      .field<&BackButton::sceneNameToLoad>("sceneNameToLoad");
}

}  // namespace tunas
