// A behaviour attached to one game object. The engine calls its steps:
//   Awake      once, when the object is first active in a live scene (all of a loaded scene's
//              Awakes run before any Start);
//   OnEnable   after Awake and whenever it becomes active and enabled again;
//   Start      once, before its first Update, in the frame after it was created;
//   Update, LateUpdate   every frame while active and enabled;
//   OnDisable, OnDestroy when deactivated / destroyed.
// Timed routines and named repeating calls belong to the component: they stop when its object
// is destroyed or deactivated.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace tunas {

class GameObject;
class Transform;
class Collider2D;
class Collision2D;
class Engine;
class ComponentType;
struct PointerEventData;

// A started routine, for StopCoroutine.
struct Coroutine {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// The pointer events a component class handles, one bit each.
enum PointerHandler : std::uint8_t {
  kPointerClick = 1 << 0,
  kPointerDown = 1 << 1,
  kPointerUp = 1 << 2,
  kPointerEnter = 1 << 3,
  kPointerExit = 1 << 4,
  kDrag = 1 << 5,
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // A new T that knows which pointer events its class handles. Every component is made here
  // (AddComponent<T>, a registered type's factory), so routing reads a bit instead of probing.
  template <class T>
  static std::unique_ptr<T> Make();
  bool HandlesPointer(PointerHandler h) const { return (pointerHandlers_ & h) != 0; }
  // Whether the class has an Update or a LateUpdate of its own: the engine calls only those.
  bool HasUpdate(bool late) const { return late ? hasLateUpdate_ : hasUpdate_; }

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;
  // The registered type of this component (nullptr for an unregistered class).
  const ComponentType* type() const;

  template <class T>
  T* GetComponent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerEnter(PointerEventData&) {}
  virtual void OnPointerExit(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnCollisionEnter2D(Collision2D&) {}

  // Runs `routine` under this component (it has already run to its first wait).
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine c);
  void StopAllCoroutines();

  // Named calls of this component's registered operations (operations without argument).
  void Invoke(std::string_view operation, float delay);
  void InvokeRepeating(std::string_view operation, float firstDelay, float every);
  void CancelInvoke(std::string_view operation);
  void CancelInvoke();
  bool IsInvoking(std::string_view operation) const;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  std::uint8_t pointerHandlers_ = 0;
  bool hasUpdate_ = true, hasLateUpdate_ = true;  // unknown (not made by Make): called
  Engine* engine_ = nullptr;                       // whose Update and LateUpdate lists hold it,
  std::int32_t updateSlot_[2] = {-1, -1};          // and where
  std::int64_t createdFrame_ = 0;
};

// A class handles an event when it or a base below Component overrides the handler: the member
// pointer's class is then that class, not Component.
template <class T>
constexpr std::uint8_t PointerHandlersOf() {
  using Default = void (Component::*)(PointerEventData&);
  std::uint8_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnPointerClick), Default>) bits |= kPointerClick;
  if constexpr (!std::is_same_v<decltype(&T::OnPointerDown), Default>) bits |= kPointerDown;
  if constexpr (!std::is_same_v<decltype(&T::OnPointerUp), Default>) bits |= kPointerUp;
  if constexpr (!std::is_same_v<decltype(&T::OnPointerEnter), Default>) bits |= kPointerEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnPointerExit), Default>) bits |= kPointerExit;
  if constexpr (!std::is_same_v<decltype(&T::OnDrag), Default>) bits |= kDrag;
  return bits;
}

template <class T>
std::unique_ptr<T> Component::Make() {
  auto c = std::make_unique<T>();
  c->pointerHandlers_ = PointerHandlersOf<T>();
  c->hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  c->hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  return c;
}

}  // namespace tunas

#include "platform/core/GameObject.h"

namespace tunas {
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
}  // namespace tunas
