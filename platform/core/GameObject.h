// A node of a scene: name, tag, active flag, parent, ordered children, transform, components.
// Game objects are owned by their parent or their scene; code keeps Ref<GameObject> handles.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace tunas {

class Component;
class Scene;

class alignas(64) GameObject final : public Object {
 public:
  // A new root object in the active scene, or the last child of `parent`.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // A new object outside any scene (scene loading and copying build these, then attach them).
  static std::unique_ptr<GameObject> CreateDetached(std::string name);
  ~GameObject() override;

  bool CompareTag(std::string_view t) const { return tag == t; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  // Kept whenever an activeSelf or a parent changes: the frame's passes ask it of every object.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  Scene* scene() const { return scene_; }
  // "/Root/Child/Leaf", for messages.
  std::string path() const;

  // Re-parents keeping local values; nullptr makes it a root of its scene. Appended last.
  void SetParent(GameObject* newParent);
  // Adopts a detached object as the last child.
  GameObject* AddChild(std::unique_ptr<GameObject> child);
  int siblingIndex() const;
  void SetSiblingIndex(int index);

  template <class T>
  T* AddComponent();
  Component* AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Null-safe steps for code that walks the structure scene content gives it: child `index` of
  // `parent`, its first child named `name` and the T on `object`, or nullptr when there is none.
  static GameObject* ChildOf(const GameObject* parent, size_t index) {
    return parent && index < parent->children_.size() ? parent->children_[index].get() : nullptr;
  }
  static GameObject* ChildOf(const GameObject* parent, std::string_view name) {
    if (parent)
      for (const auto& child : parent->children_)
        if (child->name == name) return child.get();
    return nullptr;
  }
  template <class T>
  static T* ComponentOf(const GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
  }

  // Active objects of the live scenes, by name (or "/Root/Child" path), by tag.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Visits this object and its descendants, parents first. While an object's children are being
  // visited none of them may leave it or change places (SetParent and SetSiblingIndex refuse, with
  // an error); objects added meanwhile are visited too.
  template <class F>
  void ForEachInTree(F&& f);

 private:
  friend class Engine;
  friend class Scene;
  friend class Object;
  explicit GameObject(std::string name);
  std::unique_ptr<GameObject> DetachFromParent();
  bool RefusedDuringWalk(const char* what) const;
  void SetSceneInTree(Scene* scene);
  void RefreshActiveInTree();

  // What every frame reads comes first, packed into the object's first two cache lines (the flags
  // in the base's tail padding); the names, read by look-ups and messages, come last.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // activeSelf here and in every ancestor
  int walking_ = 0;  // walks over the children under way
  Transform transform_{*this};
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  Scene* scene_ = nullptr;

 public:
  std::string name;
  std::string tag = "Untagged";
  // The end of what a frame reads, for the warm-up.
  static constexpr std::size_t kFrameBytes = 128;
};

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& child : children_)
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  const_cast<GameObject*>(this)->ForEachInTree([&](GameObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (auto* t : o.GetComponents<T>()) out.push_back(t);
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class F>
void GameObject::ForEachInTree(F&& f) {
  f(*this);
  ++walking_;
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(f);
  --walking_;
}

}  // namespace tunas

#include "platform/core/Component.h"

namespace tunas {
template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(Component::Make<T>()));
}
}  // namespace tunas
