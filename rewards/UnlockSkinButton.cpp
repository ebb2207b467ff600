/*
 * Turns one catalogue entry into a shop button, keeps its labels in step with what is owned and
 * worn, and carries a tap through payment to wearing. Start finds the entry and settles ownership
 * from the store; after that Update repaints the labels when the state changes. SelectSkin and
 * UnlockedSkin call each other: an unowned skin goes to UnlockedSkin, which records it through
 * MarkOwned and comes back to SelectSkin with unlock set. The worn id lives in the catalogue, so
 * buttons sharing it notice another button's choice at their next Update.
 */
#include "rewards/UnlockSkinButton.h"

#include "audio/PlayAudio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorImage.h"
#include "platform/world/VectorPicture.h"
#include "rewards/PlayerSkinController.h"
#include "rewards/StarManager.h"

namespace tunas {
namespace {
using UnlockType = PlayerSkin::Skin::UnlockType;

// A null parent or an index past the end gives nullptr, so a button laid out with fewer children
// goes without that part.
GameObject* ChildOf(GameObject* parent, size_t index) {
  return parent && index < parent->children().size() ? parent->children()[index].get() : nullptr;
}
// Null passes through both steps, so callers test only the final pointer.
template <class T>
T* ChildComponent(GameObject* parent, size_t index) {
  GameObject* child = ChildOf(parent, index);
  return child ? child->GetComponent<T>() : nullptr;
}
void SetActive(GameObject* object, bool value) {
  if (object) object->SetActive(value);
}
void Say(const std::shared_ptr<AudioClip>& clip) {
  if (!clip) return;
  if (PlayAudio* player = PlayAudio::Instance()) player->PlayAudioClip(clip);
}
}  // namespace

// Looked up again on each call: the button keeps no pointer to its entry between frames.
PlayerSkin::Skin* UnlockSkinButton::Entry() const {
  PlayerSkin* catalogue = playerSkin.get();
  return catalogue ? catalogue->Entry(skinId) : nullptr;
}

// The catalogue is found by kind here, replacing whatever playerSkin held before.
void UnlockSkinButton::Start() {
  playerSkin = PlayerSkin::OfType(Kind());
  PlayerSkin::Skin* entry = Entry();
  if (!entry) {
    // A button for nothing sells nothing: neither buy nor wear is offered.
    Log::Error("UnlockSkinButton: no " + PlayerSkin::TypeName(Kind()) + " skin " + std::to_string(skinId) +
               " in the catalogue");
    SetActive(btnFree.get(), false);
    SetActive(btnUnlockStatus.get(), false);
    return;
  }
  skin = entry->skinSVG;
  // A copy: SuccessWatchAd counts this one down while the entry's own price stays as it is.
  price = entry->price;
  unlock = entry->unlockable;
  skinName = entry->name;

  SetActive(btnUnlockStatus.get(), false);
  if (Text* label = textSkinName.get()) label->SetText(skinName);
  if (Text* label = textStarPrice.get()) label->SetText(std::to_string(price));
  if (GameObject* picture = skinGo.get())
    if (auto* image = picture->GetComponent<VectorImage>()) image->sprite = skin;

  // The first skin of each kind is always owned, so there is always something to wear.
  PreferenceStore::SetInt(PlayerSkin::OwnedKey(Kind(), 0), 1);
  // The key's presence decides, not its value. The write above has to come first: it lets skin 0
  // pass this test on a first run, whatever its unlock type.
  if (PreferenceStore::HasKey(PlayerSkin::OwnedKey(Kind(), skinId)) ||
      entry->unlockType == UnlockType::Included) {
    unlock = true;
    entry->unlockable = true;
    ShowOwned();
  } else {
    // One button serves both star and free skins; for other unlock types it is hidden, and so is
    // the status button.
    SetActive(btnFree.get(), entry->unlockType == UnlockType::Star || entry->unlockType == UnlockType::Free);
  }
}

void UnlockSkinButton::Update() {
  PlayerSkin::Skin* entry = Entry();
  if (!entry) return;
  // Polled rather than notified. If skin 0 is worn and skin 2 is chosen, button 0 sees used turn
  // false and shows "Pick Me", while button 2 sees it turn true and shows "Used".
  const bool used = unlock && playerSkin->currentSkinId == skinId;
  const Shown now{unlock, used, price, entry->unlockType, used ? colorUsed : colorAvailable};
  // Without shownOnce_, a first state equal to a default Shown would never be painted.
  if (shownOnce_ && now == shown_) return;
  shown_ = now;
  shownOnce_ = true;
  if (unlock) {
    if (Text* label = textStarPrice.get()) {
      label->SetText("-");
      SetActive(ChildOf(label->gameObject(), 0), false);
    }
    if (Text* label = textSkinName.get()) label->SetText(skinName);
    if (auto* label = ChildComponent<Text>(btnUnlockStatus.get(), 1)) label->SetText(used ? kUsed : kPickMe);
    if (auto* face = ChildComponent<VectorImage>(btnUnlockStatus.get(), 0)) face->color = now.face;
  } else if (entry->unlockType == UnlockType::Star) {
    if (Text* label = textStarPrice.get()) label->SetText(std::to_string(price));
  } else if (entry->unlockType == UnlockType::Free) {
    if (auto* label = ChildComponent<Text>(btnFree.get(), 1)) label->SetText(kFree);
  }
}

// An unowned skin is put on the character without touching the catalogue's worn id or the store,
// so the stored choice stands.
void UnlockSkinButton::PreviewSkin() {
  PlayerSkin::Skin* entry = Entry();
  if (!entry) return;
  if (PlayerSkinController* owl = PlayerSkinController::Instance()) {
    if (Kind() == PlayerSkin::ItemType::Hand)
      owl->Hand(entry->goSkin.get());
    else
      owl->Hat(entry->goSkin.get());
  }
  if (!unlock) return;  // only tried on
  Choose();
  ShowOwned();
}

// The round trip through UnlockedSkin ends, because that method returns here only once unlock is
// true.
void UnlockSkinButton::SelectSkin() {
  if (!unlock) {
    UnlockedSkin();
    return;
  }
  Choose();
  PreviewSkin();
}

void UnlockSkinButton::UnlockedSkin() {
  PlayerSkin::Skin* entry = Entry();
  if (!entry) return;
  if (!unlock) {  // an owned skin is never paid for twice
    if (entry->unlockType == UnlockType::Star) {
      // The test is strict: 50 stored stars cover a price of 50 and leave 0, while 49 stop here.
      if (PreferenceStore::GetInt(StarManager::kTotalStarKey) < price) {
        Log::Info("Not Enough Star");
        Say(clipNotEnoughStar);
        if (!notEnoughStarTween.empty()) Tweens::RestartAll(notEnoughStarTween);
        return;
      }
      // The manager is checked before ownership is stored; otherwise the skin would be handed over
      // with nothing to take the stars from.
      StarManager* stars = StarManager::Instance();
      if (!stars || price < 0) {  // a negative price would pay the buyer
        Log::Error("UnlockSkinButton: skin " + std::to_string(skinId) + " cannot be sold here");
        return;
      }
      // Ownership first: a kill between the two writes keeps the skin, not the loss, and a skin
      // that could not be kept (a full disk) costs nothing.
      if (!MarkOwned()) return;
      stars->DecreaseStar(price);
    } else if (entry->unlockType == UnlockType::Free) {
      if (!MarkOwned()) return;
    } else {
      // Any other unlock type cannot be bought by a tap: nothing is stored or chosen.
      return;
    }
  }
  SelectSkin();
}

void UnlockSkinButton::SuccessUnlockSkin() { MarkOwned(); }

// The store is written first, and the flags, buttons and sound follow only on success, so a failed
// write leaves the button unowned and the caller knows not to charge.
bool UnlockSkinButton::MarkOwned() {
  PlayerSkin::Skin* entry = Entry();
  if (!entry) return false;
  if (!PreferenceStore::SetInt(PlayerSkin::OwnedKey(Kind(), skinId), 1)) {
    Log::Error("UnlockSkinButton: " + PlayerSkin::TypeName(Kind()) + " skin " + std::to_string(skinId) +
               " could not be kept; no stars were taken");
    Say(clipNotSaved);
    return false;
  }
  Log::Info("UnlockSkinButton: " + PlayerSkin::OwnedKey(Kind(), skinId) + " stored");
  unlock = true;
  entry->unlockable = true;
  ShowOwned();
  Say(clipUnlock);
  return true;
}

// Here price counts views still needed. From 3, the first two calls store 2 and 1 and return; the
// third reaches 0, unlocks the skin and selects it.
void UnlockSkinButton::SuccessWatchAd() {
  if (unlock || !Entry()) return;  // owned: no more views are needed
  price -= 1;
  PreferenceStore::SetInt(RemainingPriceKey(skinId), price);
  if (price > 0) return;
  SuccessUnlockSkin();
  SelectSkin();
}

// Does not test ownership itself: callers check unlock first. The catalogue's copy is what Update
// compares with; the store keeps the choice beyond it.
void UnlockSkinButton::Choose() {
  if (PlayerSkin* catalogue = playerSkin.get()) catalogue->currentSkinId = skinId;
  PreferenceStore::SetInt(PlayerSkin::CurrentKey(Kind()), skinId);
}

void UnlockSkinButton::ShowOwned() {
  SetActive(btnFree.get(), false);
  SetActive(btnUnlockStatus.get(), true);
}

void UnlockSkinButton::Register(Registry& reg) {
  using B = UnlockSkinButton;
  reg.enumeration<ItemType>("UnlockSkinButton.ItemType")
      .value("Hat", ItemType::Hat)
      .value("Hand", ItemType::Hand);
  reg.component<B>("UnlockSkinButton")
      .field<&B::itemType>("itemType")
      .field<&B::skinId>("skinId")
      .field<&B::skinGo>("skinGo")
      .field<&B::skinName>("skinName")
      .field<&B::skin>("skin")
      .field<&B::price>("price")
      .field<&B::unlock>("unlock")
      .field<&B::textSkinName>("textSkinName")
      .field<&B::textStarPrice>("textStarPrice")
      .field<&B::colorUsed>("colorUsed")
      .field<&B::colorAvailable>("colorAvailable")
      .field<&B::colorLock>("colorLock")
      .field<&B::btnFree>("btnFree")
      .field<&B::btnUnlockStatus>("btnUnlockStatus")
      .field<&B::playerSkin>("playerSkin")
      .field<&B::clipUnlock>("clipUnlock")
      .field<&B::clipNotEnoughStar>("clipNotEnoughStar")
      .field<&B::notEnoughStarTween>("notEnoughStarTween")
      .field<&B::clipNotSaved>("clipNotSaved")
      .op<&B::PreviewSkin>("PreviewSkin")
      .op<&B::SelectSkin>("SelectSkin")
      .op<&B::UnlockedSkin>("UnlockedSkin")
      .op<&B::SuccessUnlockSkin>("SuccessUnlockSkin")
      .op<&B::SuccessWatchAd>("SuccessWatchAd")
      .op<&B::ShowOwlSkinRewardedAd>("ShowOwlSkinRewardedAd");
}

}  // namespace tunas
