/*
 * Waits out the greeting, turns the balloon game's wanted prefabs into clips by their ids, and
 * plays them in that order. The clips are gathered before the first one plays, so the later waits
 * no longer read the game's list.
 */
#include "arcade/BelonWantedVoice.h"

#include "arcade/FlashCardPecahkanBuih.h"
#include "arcade/MiniGamePilihBelon.h"
#include "audio/PlayAudio.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void BelonWantedVoice::Start() { StartCoroutine(IESayWanted()); }

Routine BelonWantedVoice::IESayWanted() {
  co_await Wait(firstDelay);
  auto* game = MiniGamePilihBelon::Instance();
  if (!game) co_return;
  // Read now: the game chose its wanted kinds at its start.
  std::vector<std::shared_ptr<AudioClip>> names;
  for (size_t i = 0; i < game->prefabBelonWanted.size() && i < 3; ++i) {
    const GameObject* wanted = game->prefabBelonWanted[i].get();
    const auto* balloon = wanted ? wanted->GetComponent<FlashCardPecahkanBuih>() : nullptr;
    // With four names, ids 1 to 4 pass and id 4 takes entry 3. An id outside that range is skipped
    // here, so it leaves no silent pause in the row.
    if (!balloon || balloon->id < 1 || balloon->id > static_cast<int>(colourNames.size())) continue;
    names.push_back(colourNames[static_cast<size_t>(balloon->id - 1)]);
  }
  for (size_t i = 0; i < names.size(); ++i) {
    // The playing is not awaited, so the gap runs from the start of one name to the start of the
    // next.
    if (i > 0) co_await Wait(gap);
    if (PlayAudio* player = PlayAudio::Instance()) player->PlayAudioClip(names[i]);
  }
}

void BelonWantedVoice::Register(Registry& reg) {
  using B = BelonWantedVoice;
  reg.component<B>("BelonWantedVoice")
      .field<&B::colourNames>("colourNames")
      .field<&B::firstDelay>("firstDelay")
      .field<&B::gap>("gap");
}

}  // namespace tunas
