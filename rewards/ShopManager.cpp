#include "rewards/ShopManager.h"

#include "platform/core/Color32.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorImage.h"
#include "rewards/StarManager.h"
#include "rewards/UnlockedItem.h"

namespace tunas {
namespace {
// Child `index` of a button, or nullptr when the button or the child is missing.
GameObject* ChildOf(const std::vector<Ref<GameObject>>& buttons, size_t i, size_t index) {
  GameObject* button = i < buttons.size() ? buttons[i].get() : nullptr;
  return button && index < button->children().size() ? button->children()[index].get() : nullptr;
}
}  // namespace

void ShopManager::Start() { DisplaySkin(); }

void ShopManager::DisplaySkin() {
  for (size_t i = 0; i < goSkinList.size(); ++i) {
    if (!PreferenceStore::HasKey(SkinKey(static_cast<int>(i)))) continue;
    if (GameObject* skin = goSkinList[i].get()) skin->SetActive(true);
    if (GameObject* picture = ChildOf(btnBuySkin, i, 0))
      if (auto* image = picture->GetComponent<VectorImage>())
        image->color = Color32::FromColor({0.5f, 0.5f, 0.5f, 1.0f});
    if (GameObject* label = ChildOf(btnBuySkin, i, 1))
      if (auto* text = label->GetComponent<Text>()) text->SetText(kOwnedLabel);
  }
}

void ShopManager::BuySkinSiamese(int star) { BuySkin(kSiamese, star); }
void ShopManager::BuySkinBritishShortHair(int star) { BuySkin(kBritishShortHair, star); }
void ShopManager::BuySkinTurkishAngora(int star) { BuySkin(kTurkishAngora, star); }

void ShopManager::BuySkin(int id, int star) {
  if (PreferenceStore::HasKey(SkinKey(id))) return;
  if (star < 0) {  // a negative price would pay the buyer
    Log::Error("ShopManager: skin " + std::to_string(id) + " has a negative price");
    return;
  }
  StarManager* stars = StarManager::Instance();
  if (!stars) {
    Log::Error("ShopManager: no StarManager in this scene");
    return;
  }
  if (stars->totalStar < star) return;
  // Ownership first, as for a lock cover: a kill between the two writes keeps the skin, not the loss;
  // and a skin that could not be kept (a full disk) costs nothing.
  if (!PreferenceStore::SetString(SkinKey(id), UnlockedItem::kUnlockValue)) {
    Log::Error("ShopManager: skin " + std::to_string(id) + " could not be kept; no stars were taken");
    return;
  }
  stars->DecreaseStar(star);
  DisplaySkin();
}

void ShopManager::UnlockSkin(int id) { PreferenceStore::SetString(SkinKey(id), UnlockedItem::kUnlockValue); }

void ShopManager::Register(Registry& reg) {
  reg.component<ShopManager>("ShopManager")
      .field<&ShopManager::goSkinList>("goSkinList")
      .field<&ShopManager::btnBuySkin>("btnBuySkin")
      .field<&ShopManager::goHatSkinList>("goHatSkinList")
      .field<&ShopManager::btnBuyHatSkin>("btnBuyHatSkin")
      .op<&ShopManager::BuySkinSiamese>("BuySkinSiamese")
      .op<&ShopManager::BuySkinBritishShortHair>("BuySkinBritishShortHair")
      .op<&ShopManager::BuySkinTurkishAngora>("BuySkinTurkishAngora")
      .op<&ShopManager::UnlockSkin>("UnlockSkin")
      .op<&ShopManager::DisplaySkin>("DisplaySkin");
}

}  // namespace tunas
