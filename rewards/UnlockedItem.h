// The lock cover over one item that is bought once with stars (or unlocked by a rewarded view). The
// item is owned once the store holds "unlock" under the item's name; an owned or free item shows no
// cover.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class AudioClip;
class Registry;
class Text;

class UnlockedItem : public Component {
 public:
  enum class UnlockableType { nothing = 0, star = 1, watchAds = 2 };
  static constexpr const char* kUnlockValue = "unlock";
  static void Register(Registry& reg);
  // The cover created last in the scene; nullptr once it is gone.
  static UnlockedItem* Instance() { return instance_.get(); }

  std::string name;  // the item's key in the store (hides Component::name(), the object's name)
  std::int32_t price = 0;
  Ref<Text> textPrice;  // optional
  std::shared_ptr<AudioClip> clipUnlock;
  std::shared_ptr<AudioClip> clipNotSaved;  // said when the item could not be kept: no stars are taken
  UnlockableType unlockType = UnlockableType::nothing;

  void Awake() override;
  void Start() override;

  // For a star item: takes the price when the total covers it ("not enough star" otherwise).
  void BuyItem();
  // Records the item as owned, plays the unlock sound and takes the cover away.
  void UnlockItem();

 private:
  bool Owned() const;
  bool Unlock();  // false when the unlock could not be stored

  static inline Ref<UnlockedItem> instance_;
};

}  // namespace tunas
