#include "rewards/UnlockedItem.h"

#include <string>

#include "audio/PlayAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Text.h"
#include "rewards/StarManager.h"

namespace tunas {

void UnlockedItem::Awake() { instance_ = this; }

void UnlockedItem::Start() {
  if (unlockType == UnlockableType::nothing || Owned()) gameObject()->SetActive(false);
  if (Text* label = textPrice.get()) label->SetText(std::to_string(price));
}

bool UnlockedItem::Owned() const { return PreferenceStore::HasKey(name); }

void UnlockedItem::BuyItem() {
  if (unlockType != UnlockableType::star) return;
  // Unnamed items would all share one key, and a negative price would pay the buyer.
  if (name.empty() || price < 0) {
    Log::Error("UnlockedItem on " + gameObject()->name + ": needs a name and a price of 0 or more to sell");
    return;
  }
  if (Owned()) {  // bought already: no second charge
    gameObject()->SetActive(false);
    return;
  }
  StarManager* stars = StarManager::Instance();
  if (!stars) {
    Log::Error("UnlockedItem " + name + ": no StarManager in this scene");
    return;
  }
  if (stars->totalStar < price) {
    Log::Info("not enough star");
    return;
  }
  // Ownership is stored before the stars are taken: were the program killed between the two
  // writes, the child keeps the item rather than losing the stars. One that could not be stored
  // costs nothing.
  if (Unlock()) stars->DecreaseStar(price);
}

// A rewarded view calls this directly, so it takes the cover away too: the child sees the item
// open at once instead of at the next visit.
void UnlockedItem::UnlockItem() { Unlock(); }

bool UnlockedItem::Unlock() {
  if (name.empty()) {
    Log::Error("UnlockedItem on " + gameObject()->name + ": no name to store the unlock under");
    return false;
  }
  PlayAudio* player = PlayAudio::Instance();
  if (!PreferenceStore::SetString(name, kUnlockValue)) {
    Log::Error("UnlockedItem " + name + ": could not be kept; no stars were taken");
    if (player) player->PlayAudioClip(clipNotSaved);
    return false;
  }
  if (player) player->PlayAudioClip(clipUnlock);
  Log::Info("unlock " + name);
  gameObject()->SetActive(false);
  return true;
}

void UnlockedItem::Register(Registry& reg) {
  reg.enumeration<UnlockableType>("UnlockedItem.UnlockableType")
      .value("nothing", UnlockableType::nothing)
      .value("star", UnlockableType::star)
      .value("watchAds", UnlockableType::watchAds);
  reg.component<UnlockedItem>("UnlockedItem")
      .field<&UnlockedItem::name>("name")
      .field<&UnlockedItem::price>("price")
      .field<&UnlockedItem::textPrice>("textPrice")
      .field<&UnlockedItem::clipUnlock>("clipUnlock")
      .field<&UnlockedItem::clipNotSaved>("clipNotSaved")
      .field<&UnlockedItem::unlockType>("unlockType")
      .op<&UnlockedItem::BuyItem>("BuyItem")
      .op<&UnlockedItem::UnlockItem>("UnlockItem");
}

}  // namespace tunas
