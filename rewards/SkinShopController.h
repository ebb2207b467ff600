// One list of the skin shop: a button for each skin of one kind, built from the catalogue in its
// order when the list is created.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class GameObject;
class PlayerSkin;
class Registry;

class SkinShopController : public Component {
 public:
  // The shop's own copy of the catalogue's kinds (same members, same order).
  enum class ItemType { Hat = 0, Hand = 1 };
  static void Register(Registry& reg);

  ItemType itemType = ItemType::Hat;
  Ref<GameObject> parentGoSkin;  // holds the buttons
  Ref<GameObject> btnSkin;       // carries an UnlockSkinButton; child 1/0/0 is its picture area
  Ref<PlayerSkin> playerSkin;

  void Awake() override;
};

}  // namespace tunas
