/*
 * Gives every object a numbered slot in one shared table and turns (index, generation) pairs back
 * into live objects. Construction takes a slot and destruction advances its generation, so old
 * handles stop matching even after the slot is reused. Both also move the tree version, which
 * tells holders of cached lists to rebuild. Destroying and searching go through the current
 * engine, and copying through the registered reflection.
 */
#include "platform/core/Object.h"

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace tunas {
namespace {
// Process-wide, never reset: a handle from an earlier engine can never match a newer object.
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
  std::string gone;  // what the last object of the slot was (debug builds)
};
struct HandleTable {
  std::vector<Slot> slots{Slot{}};  // index 0 is the empty handle
  std::vector<std::uint32_t> free;
};
HandleTable& Table() {
  static HandleTable t;
  return t;
}
std::uint64_t treeChanges = 0;
}  // namespace

std::uint64_t Object::treeVersion() { return treeChanges; }
void Object::NoteTreeChange() { ++treeChanges; }
// Slot 0 never holds an object: after three objects are made and one is freed there are 4 slots,
// so 4 - 1 - 1 = 2.
std::size_t Object::liveCount() { return Table().slots.size() - 1 - Table().free.size(); }
const void* Object::handleSlot() const { return &Table().slots[index_]; }

Object::Object() {
  auto& t = Table();
  if (t.free.empty()) {
    index_ = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back({});
  } else {
    // The most recently freed slot is reused first, with the generation its last destructor left.
    index_ = t.free.back();
    t.free.pop_back();
  }
  t.slots[index_].object = this;
  generation_ = t.slots[index_].generation;
  NoteTreeChange();
}

Object::~Object() {
  auto& t = Table();
  t.slots[index_].object = nullptr;
  // The first object in a slot has generation 1; freeing it makes this 2, so its handles no longer
  // resolve, and the next object there starts at 2.
  t.slots[index_].generation++;
  t.free.push_back(index_);
  NoteTreeChange();
}

void Object::NoteGone(std::string what) const {
  if constexpr (kAssertions) Table().slots[index_].gone = std::move(what);
}

std::string Object::Describe(std::uint32_t index, std::uint32_t generation) {
  auto& t = Table();
  if (index == 0) return "an empty reference (never set: a field the scene does not give?)";
  if (index >= t.slots.size()) return "a reference to nothing";
  const Slot& s = t.slots[index];
  // The kept name is used only when the generation has moved on by exactly one. Further on, a
  // later object has died in the slot and may have replaced the name, so the text stays general.
  std::string what = s.generation == generation + 1 && !s.gone.empty() ? "'" + s.gone + "'" : "an object";
  return "a reference to " + what + ", which was destroyed (test the reference before using it)";
}

std::string RefBase::EmptyReason() const {
  return "dereferenced " + Object::Describe(index_, generation_);
}

Object* Object::Resolve(std::uint32_t index, std::uint32_t generation) {
  auto& t = Table();
  if (index == 0 || index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[index];
  return s.generation == generation ? s.object : nullptr;
}

void Object::Destroy(Object* object, float delay) {
  if (!object || !Engine::HasCurrent()) return;
  // Set before queueing, so destroyRequested() answers true at once although the object lives on;
  // a delayed request leaves the flag alone here.
  if (delay <= 0) object->destroyRequested_ = true;
  Engine::Current().QueueDestroy(*object, delay);
}

GameObject* Object::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
  (void)rotation;  // the copy keeps the template's own rotation
  if (!original) {
    Log::Error("Instantiate: the template is missing");
    return nullptr;
  }
  const Reflection* reflection = Reflection::Get();
  if (!reflection) {
    Log::Error("Instantiate: no types are registered; '" + original->name + "' cannot be copied");
    return nullptr;
  }
  std::unique_ptr<GameObject> copy = reflection->Copy(*original);
  // Set while the copy is still detached, so it is already in place when it joins a tree.
  copy->transform().localPosition = position;
  if (parent) return parent->gameObject()->AddChild(std::move(copy));
  return Engine::Current().activeScene().AddRoot(std::move(copy));
}

GameObject* Object::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation) {
  return Instantiate(original, position, rotation, nullptr);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
  // A null template is passed on before its transform is read, so the missing template is logged
  // in one place.
  if (!original) return Instantiate(original, Vector3{}, Quaternion{}, parent);
  return Instantiate(original, original->transform().localPosition, Quaternion{}, parent);
}

GameObject* Object::Instantiate(const GameObject* original) { return Instantiate(original, nullptr); }

void Object::DontDestroyOnLoad(GameObject* object) {
  if (!object || !Engine::HasCurrent()) return;
  GameObject* root = &*object;
  while (root->parent()) root = root->parent();
  Scene& persistent = Engine::Current().persistentScene();
  // Taking the root out and appending it again would change its order among the persistent roots.
  if (root->scene() == &persistent) return;
  root->SetParent(nullptr);  // already a root: no-op; keeps it in its scene
  if (Scene* from = root->scene()) {
    // Ownership passes from the old scene to the persistent one, and then the whole tree is told
    // its new scene. A root that belongs to no scene is left as it is.
    if (auto owned = from->TakeRoot(root)) {
      persistent.roots_.push_back(std::move(owned));
      root->SetSceneInTree(&persistent);
    }
  }
}

void Object::ForEachLiveComponent(bool includeInactive, const std::function<void(Component&)>& f) {
  if (Engine::HasCurrent()) Engine::Current().ForEachLiveComponent(includeInactive, f);
}

}  // namespace tunas
