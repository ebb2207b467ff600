// Dresses the owl on a screen: the chosen hat and hand item go on before the first frame, the shop swaps hats
// and hand items, and a scene event may swap the whole body while the hat and hand item stay on. The body
// model holds "body"/"hat" (where a hat sits) and "body"/"hand_left"/"item" (where a held item goes).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace tunas {

class GameObject;
class PlayerSkin;
class Registry;

class PlayerSkinController : public Component {
 public:
  static constexpr const char* kHatPath = "body/hat";
  static constexpr const char* kItemPath = "body/hand_left/item";
  static void Register(Registry& reg);
  // The controller created last in the scene; nullptr once it is gone.
  static PlayerSkinController* Instance() { return instance_.get(); }

  Ref<GameObject> parentOwl;       // its first child is the current body
  Ref<GameObject> parentHat;       // holds the hat copy
  Ref<GameObject> parentHandItem;  // keeps the hand item while the body is swapped
  Ref<PlayerSkin> skinOwl;         // laid out for body skins; nothing reads it yet
  Ref<PlayerSkin> skinHat;
  Ref<PlayerSkin> skinHand;
  Ref<GameObject> goOwl;
  Ref<GameObject> goHat;
  Ref<GameObject> goHandItem;

  void Awake() override;
  void Start() override;

  // Puts the chosen hat on, and the chosen hand item once one has been chosen; a stored id outside
  // its catalogue puts nothing on.
  void SetPlayerSkin();
  // Each replaces what is on the owl at that place with a copy of the template.
  void Hat(GameObject* hat);
  void Hand(GameObject* hand);
  // Swaps the body; the hat and hand item move onto the new one once the old one is gone.
  void Owl(GameObject* owl);
  Routine ReassignItem();

 private:
  // The current body's node at `path`, or nullptr when the body lacks it.
  GameObject* BodyPoint(const char* path) const;
  // Destroys every child of `holder`, and `current` too wherever it was moved, then puts a copy of
  // `original` under `holder`.
  static GameObject* Replace(GameObject* holder, Ref<GameObject>& current, GameObject* original);

  static inline Ref<PlayerSkinController> instance_;
};

}  // namespace tunas
