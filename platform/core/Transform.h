// Placement of a game object: local position, rotation and scale relative to its parent;
// world values are derived through the parent chain.
#pragma once
#include <string_view>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace tunas {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject* gameObject() const { return &owner_; }
  Transform* parent() const;
  // worldPositionStays: keep the world placement (true) or the local values (false).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // A child by name, or by a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  Transform* root();

  Vector3 localPosition{};
  Quaternion localRotation{};
  Vector3 localScale{1, 1, 1};

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }
  Vector3 lossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Translate(Vector3 delta) { SetPosition(position() + delta); }

 private:
  GameObject& owner_;
};

}  // namespace tunas
