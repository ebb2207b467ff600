/*
 * Gives interface events four fixed actions: three load a scene by its literal name and one quits.
 * The sender is never read, so null will do. Renaming one of those scenes means changing its name
 * here too.
 */
#include "shell/Events.h"

#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void Events::LoadPicturesWorld(GameObject*) { SceneManager::LoadScene("Scene1"); }
void Events::LoadWordsWorld(GameObject*) { SceneManager::LoadScene("Scene2"); }
void Events::LoadHome(GameObject*) { SceneManager::LoadScene("Home"); }
void Events::QuitApplication(GameObject*) { Application::Quit(); }

void Events::Register(Registry& reg) {
  reg.component<Events>("Events")
      .op<&Events::LoadPicturesWorld>("LoadPicturesWorld")
      .op<&Events::LoadWordsWorld>("LoadWordsWorld")
      .op<&Events::LoadHome>("LoadHome")
      .op<&Events::QuitApplication>("QuitApplication");
}

}  // namespace tunas
