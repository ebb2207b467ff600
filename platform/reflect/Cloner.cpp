/*
 * Copies a game object tree in two passes. The first builds the new objects and components, copies
 * their field values and records in a map which copy belongs to which original. The second walks
 * the fields of the finished copy and redirects the handles whose target is in that map. The
 * passes stay apart because a field may refer to a sibling or child that has not been copied yet
 * when the field is.
 */
#include "platform/reflect/Cloner.h"

#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/Event.h"
#include "platform/reflect/Registry.h"

namespace tunas {
namespace {
using Map = std::unordered_map<const Object*, const Object*>;

std::unique_ptr<GameObject> CopyTree(const GameObject& from, Map& map) {
  auto to = GameObject::CreateDetached(from.name);
  map[&from] = to.get();
  to->tag = from.tag;
  to->SetActive(from.activeSelf());
  to->transform().localPosition = from.transform().localPosition;
  to->transform().localRotation = from.transform().localRotation;
  to->transform().localScale = from.transform().localScale;
  for (auto& c : from.components()) {
    const ComponentType* type = c->type();
    if (!type) {
      // typeid applied to a reference to a polymorphic object gives its run-time class, so the log
      // names the derived component, not Component.
      const Component& unregistered = *c;
      Log::Error(std::string("Instantiate: component ") + typeid(unregistered).name() + " on " + from.path() +
                 " is not registered; left out of the copy");
      continue;
    }
    Component* copy = to->AddComponent(type->Create());
    copy->SetEnabled(c->enabled());
    // Both owners are passed as Component pointers, which is what the registered accessors cast
    // back from. Handles copied here still point into the original until Clone redirects them.
    for (auto& field : type->fields)
      if (const TypeDesc* desc = field.type())
        desc->copy(field.access(copy), field.access(const_cast<Component*>(c.get())));
    map[c.get()] = copy;
  }
  for (auto& child : from.children()) to->AddChild(CopyTree(*child, map));
  return to;
}
}  // namespace

// Value must point to an object of the type desc describes. Records and arrays recurse, so an
// array of 3 records with one handle each gives 3 calls of f.
void Cloner::VisitRefs(const TypeDesc& desc, void* value, const std::function<void(RefBase&)>& f) {
  switch (desc.kind) {
    case Kind::ObjectRef:
    case Kind::ComponentRef:
      f(*static_cast<RefBase*>(value));
      break;
    case Kind::Record:
      for (auto& field : desc.fields)
        if (const TypeDesc* t = field.type()) VisitRefs(*t, field.access(value), f);
      break;
    case Kind::Array:
      if (const TypeDesc* e = desc.element())
        for (size_t i = 0, n = desc.size(value); i < n; ++i) VisitRefs(*e, desc.at(value, i), f);
      break;
    case Kind::Event:
      for (auto& call : static_cast<Event*>(value)->calls) {
        f(call.target);
        f(call.arg.object);
      }
      break;
    default:
      break;
  }
}

std::unique_ptr<GameObject> Cloner::Clone(const GameObject& original) {
  Map map;
  auto copy = CopyTree(original, map);
  // A null handle, or one to something outside the tree, is not in the map and keeps its value.
  auto remap = [&](RefBase& ref) {
    if (auto it = map.find(ref.object()); it != map.end()) ref.Set(it->second);
  };
  copy->ForEachInTree([&](GameObject& o) {
    for (auto& c : o.components()) {
      const ComponentType* type = c->type();
      for (auto& field : type->fields)
        if (const TypeDesc* desc = field.type()) VisitRefs(*desc, field.access(c.get()), remap);
    }
  });
  return copy;
}

}  // namespace tunas
