// One skin's button in the shop: its picture, name and price, and what state it is in: to buy (a star
// price), free for a tap, owned ("Pick Me") or owned and worn ("Used"). Tapping the picture tries the
// skin on; selecting buys it first when it is not owned, then wears it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Color32.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "rewards/PlayerSkin.h"

namespace tunas {

class AudioClip;
class GameObject;
class Registry;
class Text;
class VectorPicture;

class UnlockSkinButton : public Component {
 public:
  // The shop's own copy of the catalogue's kinds (same members, same order).
  enum class ItemType { Hat = 0, Hand = 1 };
  static constexpr const char* kUsed = "Used";
  static constexpr const char* kPickMe = "Pick Me";
  static constexpr const char* kFree = "Free";
  static void Register(Registry& reg);
  static std::string RemainingPriceKey(int id) { return "Remaining Price - Owl Skin " + std::to_string(id); }

  ItemType itemType = ItemType::Hat;
  std::int32_t skinId = 0;
  Ref<GameObject> skinGo;  // the picture
  std::string skinName;
  std::shared_ptr<VectorPicture> skin;
  std::int32_t price = 0;   // stars, or rewarded views still needed
  bool unlock = false;      // owned
  Ref<Text> textSkinName;   // optional
  Ref<Text> textStarPrice;  // optional; its child 0 (the star) goes once the skin is owned
  Color32 colorUsed{255, 255, 255, 255};
  Color32 colorAvailable{255, 255, 255, 255};
  Color32 colorLock{255, 255, 255, 255};
  Ref<GameObject> btnFree;          // child 1: its label
  Ref<GameObject> btnUnlockStatus;  // child 0: its coloured face, child 1: its label
  Ref<PlayerSkin> playerSkin;
  // Optional: what a child hears when a skin is unlocked, and when the stars are too few for it.
  std::shared_ptr<AudioClip> clipUnlock;
  std::shared_ptr<AudioClip> clipNotEnoughStar;
  // The scene's tweens played (by id, across the scene) when the stars are too few, so the child
  // sees it as well as hears it; empty: heard only.
  std::string notEnoughStarTween;
  std::shared_ptr<AudioClip> clipNotSaved;  // said when the skin could not be kept: no stars are taken

  void Start() override;
  void Update() override;

  // Tries the skin on; an owned one is also chosen.
  void PreviewSkin();
  // Chooses an owned skin and wears it; one not owned is unlocked first.
  void SelectSkin();
  // Pays for the skin (stars, or nothing for a free one), then owns and chooses it.
  void UnlockedSkin();
  void SuccessUnlockSkin();
  // One completed rewarded view.
  void SuccessWatchAd();
  // Where a rewarded view would be asked for; the game has no view service.
  void ShowOwlSkinRewardedAd() {}

 private:
  PlayerSkin::ItemType Kind() const { return static_cast<PlayerSkin::ItemType>(itemType); }
  // This button's catalogue entry, or nullptr (no catalogue, or an id outside it).
  PlayerSkin::Skin* Entry() const;
  // Makes this skin the worn one of its kind, in the catalogue and in the store.
  void Choose();
  bool MarkOwned();  // false when ownership could not be stored
  void ShowOwned();

  // What Update last put on the labels: they are written again only when it changes.
  struct Shown {
    bool unlock = false, used = false;
    std::int32_t price = 0;
    PlayerSkin::Skin::UnlockType type{};
    Color32 face{};
    bool operator==(const Shown&) const = default;
  };
  Shown shown_;
  bool shownOnce_ = false;
};

}  // namespace tunas
