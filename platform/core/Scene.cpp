/*
 * Owns a scene's root objects and hands them in and out: AddRoot takes ownership and sets the
 * scene throughout the tree, TakeRoot gives ownership back to the caller, and FindByPath matches
 * the first name among the roots and leaves the rest to Transform::Find.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace tunas {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
  GameObject* raw = root.get();
  roots_.push_back(std::move(root));
  raw->SetSceneInTree(this);
  // Comes after the tree has its scene; a scene that is not live just stores the root.
  if (live_ && raw->activeInHierarchy()) Engine::Current().ActivateTree(*raw);
  return raw;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* root) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == root) {
      Object::NoteTreeChange();
      auto owned = std::move(*it);
      roots_.erase(it);
      return owned;
    }
  return nullptr;
}

GameObject* Scene::FindByPath(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots_)
    if (r->name == first) {
      // The first root of that name decides: with two roots A, "A/B" is null when only the second
      // has a B.
      if (slash == std::string_view::npos) return r.get();
      Transform* t = r->transform().Find(path.substr(slash + 1));
      return t ? t->gameObject() : nullptr;
    }
  return nullptr;
}

}  // namespace tunas
