/*
 * Runs the home screen's sounds and its back key. Start launches the greeting coroutine, while
 * Update sends a back press either to an open panel or to the quit path. Both paths play through
 * the object's single audio source, so a new clip takes the place of the last one. quitting_ links
 * them: once quitting has begun, a greeting still waiting does not go on to clipIntro.
 */
#include "shell/MainManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Tweens.h"

namespace tunas {

void MainManager::Start() { StartCoroutine(PlayHello()); }

void MainManager::Update() {
  if (!Input::GetKeyDown(Key::Escape)) return;
  if (GameObject* panel = OpenPanel())
    Tweens::Restart(*panel, "move out");
  else
    QuitApplicationWithDelay();
}

GameObject* MainManager::OpenPanel() const {
  // Searched from the back: with entries 0 and 2 open, 2 is returned. Empty entries are skipped.
  for (auto it = panels.rbegin(); it != panels.rend(); ++it)
    if (*it && (*it)->activeInHierarchy()) return it->get();
  return nullptr;
}

Routine MainManager::PlayHello() {
  co_await Wait(0.1f);
  float heard = 0;
  if (!clipHello.empty()) {
    std::shared_ptr<AudioClip> hello = Random::Element(clipHello);
    // Read before the clip is moved away below; an empty entry counts as 0 s.
    heard = hello ? hello->length : 0;
    PlayOnOwnSource(std::move(hello));
  }
  if (!clipIntro) co_return;
  // A 1.5 s greeting puts the invitation 0.1 + 1.5 + 0.2 = 1.8 s after the start.
  co_await Wait(heard + 0.2f);
  if (!quitting_ && !OpenPanel()) PlayOnOwnSource(clipIntro);  // not over a section's voice
}

void MainManager::QuitApplicationWithDelay() {
  // Set before the wait, so that PlayHello cannot replace the goodbye while it is heard.
  quitting_ = true;
  PlayOnOwnSource(clipJumpaLagi);
  StartCoroutine(QuitWithDelay());
}

Routine MainManager::QuitWithDelay() {
  co_await Wait(1.5f);
  Application::Quit();
}

void MainManager::PlayOnOwnSource(std::shared_ptr<AudioClip> clip) {
  auto* source = GetComponent<AudioSource>();
  if (!source) return;
  source->clip = std::move(clip);
  source->SetVolume(PreferenceStore::GetFloat("Sfx Volume"));
  source->Play();
}

void MainManager::Register(Registry& reg) {
  reg.component<MainManager>("MainManager")
      .field<&MainManager::clipHello>("clipHello")
      .field<&MainManager::clipJumpaLagi>("clipJumpaLagi")
      .field<&MainManager::clipIntro>("clipIntro")
      .field<&MainManager::panels>("panels")
      .op<&MainManager::PlayHello>("PlayHello")
      .op<&MainManager::QuitApplicationWithDelay>("QuitApplicationWithDelay")
      .op<&MainManager::QuitWithDelay>("QuitWithDelay");
}

}  // namespace tunas
