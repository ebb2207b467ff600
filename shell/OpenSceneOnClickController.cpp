/*
 * Turns a click into a scene load, with the target scene's name set as a registered field.
 */
#include "shell/OpenSceneOnClickController.h"

#include "platform/colouring/SelectedPage.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void OpenSceneOnClickController::OnPointerClick(PointerEventData&) {
  // Cleared before the load is asked for, so the old choice does not go along.
  SelectedPage::Clear();
  SceneManager::LoadScene(SceneName);
}

void OpenSceneOnClickController::Register(Registry& reg) {
  reg.component<OpenSceneOnClickController>("OpenSceneOnClickController")
      .field<&OpenSceneOnClickController::SceneName>("SceneName");
}

}  // namespace tunas
