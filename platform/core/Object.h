// The base of everything a handle can point at (game objects and components), and the
// engine-wide operations on them: destroy, instantiate, find.
//
// Every Object owns a slot in a process-wide handle table. A slot's generation changes when its
// object is freed, so a stale handle (Ref<T>) reads as empty instead of dangling.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace tunas {

class GameObject;
class Transform;
class Component;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t handleIndex() const { return index_; }
  std::uint32_t handleGeneration() const { return generation_; }
  // The live object behind (index, generation), or nullptr.
  static Object* Resolve(std::uint32_t index, std::uint32_t generation);
  // What handle (index, generation) pointed at, when its object is gone (debug builds keep it).
  static std::string Describe(std::uint32_t index, std::uint32_t generation);

  // Takes effect at the end of the frame (or the first frame end after `delay` seconds).
  static void Destroy(Object* object, float delay = 0.f);
  bool destroyRequested() const { return destroyRequested_; }

  // Copies a template (or any object) with its components and children; references that
  // point inside the original point inside the copy.
  // The copy is placed at `position` with the template's own local rotation, then attached
  // under `parent` keeping those values as local values, as the parent's last child.
  static GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                 Transform* parent);
  static GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation);
  static GameObject* Instantiate(const GameObject* original, Transform* parent);
  static GameObject* Instantiate(const GameObject* original);

  // Marks a root object (the object's root, if it has a parent) to survive scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  // Lookups over the live scenes (the active one and the persistent one).
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  // Calls f(T&) for each, in the order of the trees, without building a list (for every frame).
  template <class T, class F>
  static void ForEachObjectOfType(F&& f, bool includeInactive = false);

  // Moves whenever an object or component is made or freed, activated or deactivated, enabled or
  // disabled, or moved in or between trees: a list made from the trees holds while it stays.
  static std::uint64_t treeVersion();
  static void NoteTreeChange();
  // Objects and components alive in the whole process, in every scene and none.
  static std::size_t liveCount();
  // Where this object's handle slot is, to ask for it from memory ahead of the handles' use.
  const void* handleSlot() const;

 protected:
  // Called by a dying object's own destructor, while it can still say what it was.
  void NoteGone(std::string what) const;

 private:
  friend class Engine;
  static void ForEachLiveComponent(bool includeInactive, const std::function<void(Component&)>& f);
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
  bool destroyRequested_ = false;
};

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  ForEachObjectOfType<T>([&found](T& t) {
    if (!found) found = &t;
  }, includeInactive);
  return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  ForEachObjectOfType<T>([&out](T& t) { out.push_back(&t); }, includeInactive);
  return out;
}

template <class T, class F>
void Object::ForEachObjectOfType(F&& f, bool includeInactive) {
  // One reference captured: the function keeps it in place, with no allocation.
  ForEachLiveComponent(includeInactive, [&f](Component& c) {
    if (auto* t = dynamic_cast<T*>(&c)) f(*t);
  });
}

}  // namespace tunas
