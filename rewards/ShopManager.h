// The three-skin shop: each skin id has a display object, shown once the skin is owned, and a buy
// button (child 0 its picture, child 1 its label). A skin is owned once the store holds "unlock"
// under "Skin " and its id.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class GameObject;
class Registry;

class ShopManager : public Component {
 public:
  enum SkinId { kSiamese = 0, kBritishShortHair = 1, kTurkishAngora = 2 };
  static constexpr const char* kOwnedLabel = "Already Have";
  static void Register(Registry& reg);
  static std::string SkinKey(int id) { return "Skin " + std::to_string(id); }

  std::vector<Ref<GameObject>> goSkinList;
  std::vector<Ref<GameObject>> btnBuySkin;
  // Laid out on the shop screen for hats to come; nothing reads them yet.
  std::vector<Ref<GameObject>> goHatSkinList;
  std::vector<Ref<GameObject>> btnBuyHatSkin;

  void Start() override;

  // star: the price, set on the scene's buy button. A skin owned already, or dearer than the
  // total, is not bought and costs nothing.
  void BuySkinSiamese(int star);
  void BuySkinBritishShortHair(int star);
  void BuySkinTurkishAngora(int star);
  void UnlockSkin(int id);
  // Shows every owned skin of goSkinList and greys its buy button.
  void DisplaySkin();

 private:
  void BuySkin(int id, int star);
};

}  // namespace tunas
