// One catalogue of the owl's cosmetic items (hats, or things held in its left hand): the skins with
// their pictures, prices and unlock rules, and the chosen one. The scene tags the catalogue's object
// "Hat Skin" or "Hand Skin"; the choice and the owned marks live in the store and are read again
// each time a catalogue is created, so every screen shows what the shop last chose.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class GameObject;
class Registry;
class VectorPicture;

class PlayerSkin : public Component {
 public:
  enum class ItemType { Hat = 0, Hand = 1 };

  struct Skin {
    enum class UnlockType { Free = 0, Star = 1, Included = 2, WatchAds = 3 };
    bool unlockable = false;  // owned
    UnlockType unlockType = UnlockType::Free;
    std::int32_t price = 0;  // stars for Star, rewarded views for WatchAds
    std::string name = "unknown";
    std::shared_ptr<VectorPicture> skinSVG;
    float widthSVG = 0;
    float heightSVG = 0;
    float scaleOffset = 0;
    Ref<GameObject> goSkin;  // the template put on the owl
  };

  static constexpr const char* kHatTag = "Hat Skin";
  static constexpr const char* kHandTag = "Hand Skin";
  static void Register(Registry& reg);
  // The catalogue created last in the scene; nullptr once it is gone.
  static PlayerSkin* Instance() { return instance_.get(); }
  // The catalogue of that kind in the live scenes (found by its tag), or nullptr.
  static PlayerSkin* OfType(ItemType type);

  // "Hat" or "Hand": part of every key of that kind.
  static std::string TypeName(ItemType type) { return type == ItemType::Hand ? "Hand" : "Hat"; }
  static std::string CurrentKey(ItemType type) { return "Current " + TypeName(type) + " Skin Id"; }
  static std::string OwnedKey(ItemType type, int id) {
    return TypeName(type) + " Skin Id " + std::to_string(id);
  }

  ItemType itemType = ItemType::Hat;
  std::vector<Skin> skin;
  std::int32_t currentSkinId = 0;

  void Awake() override;

  // Entry `id`, or nullptr outside the catalogue (a stored id after the catalogue shrank).
  Skin* Entry(int id);

 private:
  static inline Ref<PlayerSkin> instance_;
};

}  // namespace tunas
