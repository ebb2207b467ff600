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
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace tunas {

class GameObject;
class Transform;
class Collider2D;
class Collision2D;
class ComponentType;
struct PointerEventData;

// A started routine, for StopCoroutine.
struct Coroutine {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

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
  std::int64_t createdFrame_ = 0;
};

}  // namespace tunas

#include "platform/core/GameObject.h"

namespace tunas {
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
}  // namespace tunas
