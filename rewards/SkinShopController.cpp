/*
 * Fills a shop list in Awake with one copy of the button template for each skin, in catalogue
 * order. Each copy gets the skin's kind, id and picture size.
 */
#include "rewards/SkinShopController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/RectTransform.h"
#include "rewards/PlayerSkin.h"
#include "rewards/UnlockSkinButton.h"

namespace tunas {
namespace {
// Child 1, then 0, then 0: where the button template keeps its picture area.
RectTransform* PictureArea(GameObject& button) {
  GameObject* node = &button;
  for (size_t index : {1, 0, 0}) {
    // A template without this branch gives nullptr, and the caller then leaves the picture size as
    // it is.
    if (index >= node->children().size()) return nullptr;
    node = node->children()[index].get();
  }
  return node->GetComponent<RectTransform>();
}
}  // namespace

// Reads only the skins' count and sizes, which PlayerSkin::Awake does not change, so either may
// wake first.
void SkinShopController::Awake() {
  PlayerSkin* catalogue = playerSkin.get();
  GameObject* parent = parentGoSkin.get();
  GameObject* original = btnSkin.get();
  if (!catalogue || !parent || !original) {
    Log::Error(std::string("SkinShopController: no ") +
               (!catalogue ? "playerSkin"
                : !parent  ? "parentGoSkin"
                           : "btnSkin") +
               " for the shop list");
    return;
  }
  for (size_t i = 0; i < catalogue->skin.size(); ++i) {
    GameObject* copy = Object::Instantiate(original, original->transform().localPosition,
                                           original->transform().localRotation, &parent->transform());
    auto* button = copy->GetComponent<UnlockSkinButton>();
    // Every copy comes from the same template, so the first failure ends the list, and the useless
    // copy is removed.
    if (!button) {
      Log::Error("SkinShopController: btnSkin has no UnlockSkinButton");
      Object::Destroy(copy);
      return;
    }
    // The cast goes by number, so both enums must give Hat and Hand the same values.
    button->itemType = static_cast<UnlockSkinButton::ItemType>(itemType);
    if (RectTransform* area = PictureArea(*copy))
      area->SetSize({catalogue->skin[i].widthSVG, catalogue->skin[i].heightSVG});
    // The index is the id that PlayerSkin::Entry and the owned keys use.
    button->skinId = static_cast<int>(i);
  }
}

void SkinShopController::Register(Registry& reg) {
  using S = SkinShopController;
  reg.enumeration<ItemType>("SkinShopController.ItemType")
      .value("Hat", ItemType::Hat)
      .value("Hand", ItemType::Hand);
  reg.component<S>("SkinShopController")
      .field<&S::itemType>("itemType")
      .field<&S::parentGoSkin>("parentGoSkin")
      .field<&S::btnSkin>("btnSkin")
      .field<&S::playerSkin>("playerSkin");
}

}  // namespace tunas
