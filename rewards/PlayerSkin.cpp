/*
 * Reads a catalogue's saved choice and owned marks when it wakes, then serves lookups by id and by
 * kind. A skin's position in `skin` is its id in the store keys, so reordering the entries would
 * pass saved ownership to other skins.
 */
#include "rewards/PlayerSkin.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "platform/world/VectorPicture.h"

namespace tunas {

void PlayerSkin::Awake() {
  instance_ = this;
  currentSkinId = PreferenceStore::GetInt(CurrentKey(itemType));
  // Overwrites whatever unlockable held before. The key's presence counts, not its value, and a
  // Free skin without a key is still not owned.
  for (size_t id = 0; id < skin.size(); ++id)
    skin[id].unlockable = PreferenceStore::HasKey(OwnedKey(itemType, static_cast<int>(id))) ||
                          skin[id].unlockType == Skin::UnlockType::Included;
}

// Points into `skin` itself, so it must not be kept across a change of the vector's size.
PlayerSkin::Skin* PlayerSkin::Entry(int id) {
  return id >= 0 && static_cast<size_t>(id) < skin.size() ? &skin[id] : nullptr;
}

// Goes by the tag, so it can tell two live catalogues apart where Instance() gives only the
// latest.
PlayerSkin* PlayerSkin::OfType(ItemType type) {
  GameObject* holder = GameObject::FindWithTag(type == ItemType::Hand ? kHandTag : kHatTag);
  return holder ? holder->GetComponent<PlayerSkin>() : nullptr;
}

void PlayerSkin::Register(Registry& reg) {
  reg.enumeration<ItemType>("PlayerSkin.ItemType").value("Hat", ItemType::Hat).value("Hand", ItemType::Hand);
  reg.enumeration<Skin::UnlockType>("PlayerSkin.Skin.UnlockType")
      .value("Free", Skin::UnlockType::Free)
      .value("Star", Skin::UnlockType::Star)
      .value("Included", Skin::UnlockType::Included)
      .value("WatchAds", Skin::UnlockType::WatchAds);
  reg.record<Skin>("PlayerSkin.Skin")
      .field<&Skin::unlockable>("unlockable")
      .field<&Skin::unlockType>("unlockType")
      .field<&Skin::price>("price")
      .field<&Skin::name>("name")
      .field<&Skin::skinSVG>("skinSVG")
      .field<&Skin::widthSVG>("widthSVG")
      .field<&Skin::heightSVG>("heightSVG")
      .field<&Skin::scaleOffset>("scaleOffset")
      .field<&Skin::goSkin>("goSkin");
  reg.component<PlayerSkin>("PlayerSkin")
      .field<&PlayerSkin::itemType>("itemType")
      .field<&PlayerSkin::skin>("skin")
      .field<&PlayerSkin::currentSkinId>("currentSkinId");
}

}  // namespace tunas
