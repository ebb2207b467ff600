/*
 * Derives world placement by recursing through parent(), which asks the owning game object each
 * time. Nothing is cached, so a world query costs the depth of the tree and sees any change above
 * at once. The hierarchy lives in the game objects; setters of world values convert into the
 * parent's space and store local values.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace tunas {
namespace {
// An axis with zero scale yields 0 instead of infinity or NaN: (4, 6, 1) by (2, 0, 1) gives (2, 0,
// 1).
Vector3 SafeDivide(Vector3 v, Vector3 s) {
  auto d = [](float a, float b) { return b == 0 ? 0.f : a / b; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // Read before the owner moves: afterwards these would be derived through the new parent.
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  owner_.SetParent(newParent ? newParent->gameObject() : nullptr);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    Transform* p = parent();
    // A world scale of 6 under a parent of world scale 2 becomes a local 3.
    localScale = p ? SafeDivide(scale, p->lossyScale()) : scale;
  }
}

int Transform::childCount() const { return static_cast<int>(owner_.children().size()); }

Transform* Transform::GetChild(int index) const {
  auto& c = owner_.children();
  if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
  return &c[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  // Each pass consumes one name and takes the first child that has it, without backtracking. An
  // empty path returns this transform.
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (auto& child : at->owner_.children())
      if (child->name == part) {
        next = &child->transform();
        break;
      }
    at = next;
  }
  return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const { return owner_.siblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_.SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { owner_.SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { owner_.SetSiblingIndex(0); }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent()) t = t->parent();
  return t;
}

Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = parent();
  // World is parent times local, so the parent's inverse goes on the left; quaternion products do
  // not commute.
  localRotation = p ? p->rotation().inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 v = localPosition + localRotation * Vector3::Scale(localScale, local);
  Transform* p = parent();
  return p ? p->TransformPoint(v) : v;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Transform* p = parent();
  Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  // Undoes TransformPoint in reverse order: position, rotation, scale. Unrotated at 10 with scale
  // 2, 14 maps to 2.
  return SafeDivide(localRotation.inverse() * (inParent - localPosition), localScale);
}

}  // namespace tunas
