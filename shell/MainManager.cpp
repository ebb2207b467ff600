#include "shell/MainManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void MainManager::Start() { StartCoroutine(PlayHello()); }

void MainManager::Update() {
  if (Input::GetKeyDown(Key::Escape)) QuitApplicationWithDelay();
}

Routine MainManager::PlayHello() {
  co_await Wait(0.1f);
  if (clipHello.empty()) co_return;
  PlayOnOwnSource(Random::Element(clipHello));
}

void MainManager::QuitApplicationWithDelay() {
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
      .op<&MainManager::PlayHello>("PlayHello")
      .op<&MainManager::QuitApplicationWithDelay>("QuitApplicationWithDelay")
      .op<&MainManager::QuitWithDelay>("QuitWithDelay");
}

}  // namespace tunas
