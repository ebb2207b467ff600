#include "rewards/PlayerSkinController.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "rewards/PlayerSkin.h"

namespace tunas {
namespace {
void DestroyChildren(GameObject& holder) {
  for (const auto& child : holder.children()) Object::Destroy(child.get());
}
}  // namespace

void PlayerSkinController::Awake() { instance_ = this; }

void PlayerSkinController::Start() { SetPlayerSkin(); }

void PlayerSkinController::SetPlayerSkin() {
  if (PlayerSkin* hats = skinHat.get())
    if (PlayerSkin::Skin* entry = hats->Entry(hats->currentSkinId)) Hat(entry->goSkin.get());
  // The hand item once the child has chosen one in the shop: bought things are seen on every screen.
  // Until then the owl's wing stays empty, whatever entry 0 is.
  if (!PreferenceStore::HasKey(PlayerSkin::CurrentKey(PlayerSkin::ItemType::Hand))) return;
  if (PlayerSkin* hands = skinHand.get())
    if (PlayerSkin::Skin* entry = hands->Entry(hands->currentSkinId)) Hand(entry->goSkin.get());
}

GameObject* PlayerSkinController::Replace(GameObject* holder, Ref<GameObject>& current,
                                          GameObject* original) {
  DestroyChildren(*holder);
  // A copy that a body swap moved elsewhere would otherwise stay on as a second hat.
  if (GameObject* old = current.get(); old && old->parent() != holder) Object::Destroy(old);
  current = {};
  if (!original) return nullptr;
  GameObject* copy = Object::Instantiate(original, original->transform().localPosition,
                                         original->transform().localRotation, &holder->transform());
  current = copy;
  return copy;
}

void PlayerSkinController::Hat(GameObject* hat) {
  GameObject* holder = parentHat.get();
  if (!holder) {
    Log::Error("PlayerSkinController: no parentHat for the hat");
    return;
  }
  Replace(holder, goHat, hat);
}

void PlayerSkinController::Hand(GameObject* hand) {
  if (GameObject* holder = BodyPoint(kItemPath)) Replace(holder, goHandItem, hand);
}

GameObject* PlayerSkinController::BodyPoint(const char* path) const {
  GameObject* owl = parentOwl.get();
  if (!owl) return nullptr;
  // A body being destroyed still heads the list until the frame ends; the current one follows it.
  for (const auto& body : owl->children()) {
    if (body->destroyRequested()) continue;
    Transform* point = body->transform().Find(path);
    return point ? point->gameObject() : nullptr;
  }
  return nullptr;
}

void PlayerSkinController::Owl(GameObject* owl) {
  GameObject* holder = parentOwl.get();
  if (!holder) {
    Log::Error("PlayerSkinController: no parentOwl for the body");
    return;
  }
  if (GameObject* hat = goHat.get()) {
    if (GameObject* keep = parentHat.get()) hat->SetParent(keep);
    Log::Info("reassign hat");
  }
  if (GameObject* item = goHandItem.get()) {
    if (GameObject* keep = parentHandItem.get()) item->SetParent(keep);
    Log::Info("reassign hand item");
  }
  DestroyChildren(*holder);
  goOwl = {};
  if (owl)
    goOwl = Object::Instantiate(owl, owl->transform().localPosition, owl->transform().localRotation,
                                &holder->transform());
  StartCoroutine(ReassignItem());
}

// The old body is destroyed at the end of the frame; by the time this resumes the new one is current.
Routine PlayerSkinController::ReassignItem() {
  co_await Wait(0.01f);
  if (GameObject* hat = goHat.get())
    if (GameObject* point = BodyPoint(kHatPath)) hat->SetParent(point);
  if (GameObject* item = goHandItem.get())
    if (GameObject* point = BodyPoint(kItemPath)) item->SetParent(point);
}

void PlayerSkinController::Register(Registry& reg) {
  using C = PlayerSkinController;
  reg.component<C>("PlayerSkinController")
      .field<&C::parentOwl>("parentOwl")
      .field<&C::parentHat>("parentHat")
      .field<&C::parentHandItem>("parentHandItem")
      .field<&C::skinOwl>("skinOwl")
      .field<&C::skinHat>("skinHat")
      .field<&C::skinHand>("skinHand")
      .field<&C::goOwl>("goOwl")
      .field<&C::goHat>("goHat")
      .field<&C::goHandItem>("goHandItem")
      .op<&C::SetPlayerSkin>("SetPlayerSkin")
      .op<&C::Hat>("Hat")
      .op<&C::Hand>("Hand")
      .op<&C::Owl>("Owl")
      .op<&C::ReassignItem>("ReassignItem");
}

}  // namespace tunas
