/*
 * Start saves the active scene's name under a preference key, so each menu scene holding this
 * component records itself. SetMenuName is also registered as an operation and can store another
 * name.
 */
#include "colouring/SetColoringMenu.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void SetColoringMenu::Start() { SetMenuName(SceneManager::GetActiveScene().name()); }

void SetColoringMenu::SetMenuName(const std::string& name) {
  PreferenceStore::SetString("Current Coloring Menu", name);
}

void SetColoringMenu::Register(Registry& reg) {
  reg.component<SetColoringMenu>("SetColoringMenu").op<&SetColoringMenu::SetMenuName>("SetMenuName");
}

}  // namespace tunas
