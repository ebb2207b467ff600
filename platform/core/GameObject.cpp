/*
 * Keeps the object tree, where each parent owns its children and a scene owns its roots, and
 * reports changes of activity to the engine. SetActive and SetParent share one pattern: note
 * whether the object was live and active, change the tree, refresh the cached flags, then compare
 * and call ActivateTree or DeactivateTree only on a real change. AddChild and AddComponent
 * activate at once when the place they attach to is live and active. The lookups at the end search
 * the active scene before the persistent one and return active objects only.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tunas {
namespace {
// The active flag alone is not enough: a detached object or one in a scene that is not yet live
// can have it set, and must get no callbacks.
bool LiveAndActive(const GameObject& o) { return o.scene() && o.scene()->isLive() && o.activeInHierarchy(); }
}  // namespace

// A child that left its parent in the middle of a walk over the parent's children would make the
// walk skip its next sibling: such a move is refused, and the message says what to do instead.
bool GameObject::RefusedDuringWalk(const char* what) const {
  if (!parent_ || parent_->walking_ == 0) return false;
  Log::Error(std::string(what) + ": cannot move '" + path() + "' while the children of '" + parent_->path() +
             "' are being walked; collect the objects in the walk and move them after it");
  return true;
}

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
  if constexpr (kAssertions) NoteGone(path());
  // Children first, then own components, each while the parent still exists.
  children_.clear();
  // Only memory is released here; the engine has run OnDisable and OnDestroy over the tree before
  // it drops the owner.
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto owned = CreateDetached(std::move(name));
  if (parent) return parent->gameObject()->AddChild(std::move(owned));
  return Engine::Current().activeScene().AddRoot(std::move(owned));
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

void GameObject::RefreshActiveInTree() {
  // Reads the parent's cached flag, so a parent must be refreshed before its children, as the
  // recursion does.
  activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  for (auto& child : children_) child->RefreshActiveInTree();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  bool was = LiveAndActive(*this);
  activeSelf_ = value;
  RefreshActiveInTree();
  NoteTreeChange();
  bool now = LiveAndActive(*this);
  // Under an inactive parent the object's own switch changes nothing in effect, so no callbacks
  // run.
  if (was == now) return;
  if (now)
    Engine::Current().ActivateTree(*this);
  else
    Engine::Current().DeactivateTree(*this);
}

// Built from the leaf up by prepending: Button under Panel under Canvas gives
// "/Canvas/Panel/Button".
std::string GameObject::path() const {
  std::string p;
  for (const GameObject* o = this; o; o = o->parent_) p = "/" + o->name + p;
  return p;
}

void GameObject::SetSceneInTree(Scene* scene) {
  NoteTreeChange();
  ForEachInTree([&](GameObject& o) { o.scene_ = scene; });
}

// Hands ownership to the caller, and dropping the result frees the whole subtree. Null means that
// neither a parent nor a scene held the object.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  NoteTreeChange();
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    auto owned = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    RefreshActiveInTree();
    return owned;
  }
  return scene_ ? scene_->TakeRoot(this) : nullptr;
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_ || RefusedDuringWalk("SetParent")) return;
  // Starts at newParent itself, so parenting an object to itself is refused too; a cycle would
  // leave the subtree with no owner outside it.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      Log::Error("SetParent: '" + name + "' cannot become a child of its own descendant");
      return;
    }
  // Must be read before the detach, which recomputes the active flag as if the object were a root.
  bool was = LiveAndActive(*this);
  Scene* scene = scene_;
  auto owned = DetachFromParent();
  if (!owned) return;  // not owned by anything: a detached object is attached with AddChild
  GameObject* self = owned.get();
  if (newParent) {
    newParent->children_.push_back(std::move(owned));
    self->parent_ = newParent;
    self->RefreshActiveInTree();
    self->SetSceneInTree(newParent->scene_);
  } else if (scene) {
    scene->roots_.push_back(std::move(owned));
    self->SetSceneInTree(scene);
  }
  // Moving between two active parents in live scenes leaves both values true, so neither OnEnable
  // nor OnDisable runs.
  bool now = LiveAndActive(*self);
  if (now && !was) Engine::Current().ActivateTree(*self);
  if (was && !now) Engine::Current().DeactivateTree(*self);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  GameObject* raw = child.get();
  children_.push_back(std::move(child));
  raw->parent_ = this;
  raw->RefreshActiveInTree();
  raw->SetSceneInTree(scene_);
  // Comes last because an Awake may already ask for the parent, scene or path.
  if (LiveAndActive(*raw)) Engine::Current().ActivateTree(*raw);
  return raw;
}

int GameObject::siblingIndex() const {
  // A detached object falls back to its own children, where it is never found, and so gets 0.
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots() : children_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (RefusedDuringWalk("SetSiblingIndex")) return;
  auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  int from = siblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  NoteTreeChange();
  auto owned = std::move((*list)[from]);
  list->erase(list->begin() + from);
  // The index is the final position: in A, B, C, moving A to 2 first leaves B, C, then gives B, C,
  // A.
  list->insert(list->begin() + to, std::move(owned));
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Set before activation, since Awake may use its game object. On an inactive object Awake waits
  // until the object is activated.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  NoteTreeChange();
  if (LiveAndActive(*this)) {
    Engine::Current().ActivateTree(*this);  // awakens just the newcomer: the rest are awake
  }
  return raw;
}


GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (!Engine::HasCurrent()) return nullptr;
  Engine& e = Engine::Current();
  if (nameOrPath.find('/') != std::string_view::npos) {
    for (Scene* s : {&e.activeScene(), &e.persistentScene()})
      if (GameObject* o = s->FindByPath(nameOrPath); o && o->activeInHierarchy()) return o;
    return nullptr;
  }
  GameObject* found = nullptr;
  for (Scene* s : {&e.activeScene(), &e.persistentScene()})
    for (auto& r : s->roots())
      if (!found)
        r->ForEachInTree([&](GameObject& o) {
          // The walk is not cut short after a match, so the test of found keeps the first one.
          if (!found && o.name == nameOrPath && o.activeInHierarchy()) found = &o;
        });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  std::vector<GameObject*> out;
  if (!Engine::HasCurrent()) return out;
  Engine& e = Engine::Current();
  for (Scene* s : {&e.activeScene(), &e.persistentScene()})
    for (auto& r : s->roots())
      r->ForEachInTree([&](GameObject& o) {
        if (o.tag == t && o.activeInHierarchy()) out.push_back(&o);
      });
  return out;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  // Collects every match to return the first, so it costs a full walk of both scenes.
  auto all = FindGameObjectsWithTag(t);
  return all.empty() ? nullptr : all.front();
}

}  // namespace tunas
