// The star total, the game's reward currency: kept in the store under "Total Star Collected",
// shown on an optional label, and written to disk after every change so a kill right after an
// award keeps the stars. One per scene that shows, adds or spends stars.
#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Registry;
class Text;

class StarManager : public Component {
 public:
  static constexpr const char* kTotalStarKey = "Total Star Collected";
  static void Register(Registry& reg);
  // The StarManager created last in the scene; nullptr once it is gone.
  static StarManager* Instance() { return instance_.get(); }

  std::int32_t totalStar = 0;  // never negative
  Ref<Text> textStar;          // optional

  void Awake() override;
  void Update() override;

  // Both change the total within 0..INT32_MAX: an award never wraps round and a total never goes
  // below 0, whatever the sign of num.
  void IncreaseStar(int num);
  void DecreaseStar(int num);
  // Stores the total (or num, at least 0), writes it to disk at once, then reads it back.
  void SaveStar();
  void SaveStar(int num);

 private:
  void SetTotal(std::int64_t value);
  void UpdateTotalStar();

  static inline Ref<StarManager> instance_;
};

}  // namespace tunas
