/*
 * Pairs cards with stored profiles by position, first when the screen fills and again when a tap's
 * index comes back, so card order must match profile order. A choice goes to ProfileSession before
 * anything else happens. Once that succeeds, going_ shuts out further taps while GoHome waits out
 * its delay.
 */
#include "shell/ProfilePicker.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ProfileStore.h"
#include "platform/reflect/Registry.h"
#include "shell/ProfileCard.h"
#include "shell/ProfileSession.h"

namespace tunas {

void ProfilePicker::Start() {
  const auto& profiles = ProfileStore::all();
  for (size_t i = 0; i < cards.size(); ++i) {
    ProfileCard* card = cards[i].get();
    if (!card) continue;
    bool used = i < profiles.size();
    card->gameObject()->SetActive(used);
    if (used) card->Show(profiles[i]);
  }
  Say();
}

void ProfilePicker::Say() {
  auto* source = GetComponent<AudioSource>();
  if (!source || !clipAsk) return;
  source->clip = clipAsk;
  source->SetVolume(PreferenceStore::GetFloat("Sfx Volume", 1.0f));
  source->Play();
}

void ProfilePicker::Choose(int index) {
  const auto& profiles = ProfileStore::all();
  // With two profiles, indexes 0 and 1 pass and 2 is refused.
  if (going_ || index < 0 || index >= static_cast<int>(profiles.size())) return;
  // A refused id leaves here before going_ is set, so another tap can still choose.
  if (!ProfileSession::Choose(profiles[index].id)) return;
  going_ = true;
  Say();
  StartCoroutine(GoHome());
}

Routine ProfilePicker::GoHome() {
  co_await Wait(delay);
  SceneManager::LoadScene(ProfileSession::kHomeScene);
}

void ProfilePicker::Register(Registry& reg) {
  reg.component<ProfilePicker>("ProfilePicker")
      .field<&ProfilePicker::cards>("cards")
      .field<&ProfilePicker::clipAsk>("clipAsk")
      .field<&ProfilePicker::delay>("delay")
      .op<&ProfilePicker::Choose>("Choose");
}

}  // namespace tunas
