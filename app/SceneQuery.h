// What the automation asks of the live scenes: objects by path, where a tap on one lands, fields
// of components read by name through the reflection registry, and the element a binding belongs to.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector3.h"

namespace tunas {

class Component;
class ComponentType;
class GameObject;
class TypeDesc;

class SceneQuery {
 public:
  // "/Root/Child" in the active scene, else in the persistent one; inactive objects too.
  static GameObject* Find(std::string_view path);

  // Where a tap on the object lands (drawable pixels, y down): the centre of its interface
  // rectangle, or its position seen through the main camera. False, with the reason, when it has
  // no place on screen.
  static bool ScreenCentre(GameObject& object, Vector2& out, std::string& error);

  // A member of a component: "field", "record.field", "list[2]", "list[0].field".
  struct Value {
    const TypeDesc* type = nullptr;
    const void* data = nullptr;
  };
  static bool Read(Component& component, const ComponentType& type, std::string_view member, Value& out,
                   std::string& error);
  // Checks a member path against the registered types alone (indexes are checked when read).
  static bool CheckMember(const ComponentType& type, std::string_view member, std::string& error);
  static std::string Format(const Value& value);
  // Field text against an expected text: numbers (and lists of numbers) within a relative 1e-4,
  // colours whatever their case, anything else exactly.
  static bool Same(std::string_view actual, std::string_view expected);

  // Components of that registered type on active objects, in hierarchy order (active scene first).
  static std::vector<Component*> Live(const ComponentType& type);
  // The first live one: on an active object if there is one, else on an inactive one.
  static Component* FirstLive(const ComponentType& type);
  // The first live component of the type in "Type.member" whose member reads as `expected`, one
  // on the screen first (what a finger can reach); `expected` may name another component's field
  // ("Other.field"), read from the first live one of its type. Null, with the reason (and what
  // was found instead), when none does.
  static Component* FirstWhere(std::string_view typeAndMember, std::string expected, std::string& error);

  // The first active, enabled, interactable element (a Button, Toggle, ...) with a binding that
  // calls component.operation.
  static GameObject* FindBound(std::string_view component, std::string_view operation);
  // The interactable elements a tap would reach now (none is covered by another at its centre),
  // with where to tap them, in hierarchy order.
  struct Tappable {
    GameObject* object;
    Vector2 centre;
  };
  static std::vector<Tappable> Tappables();
  // The text an object shows: the first registered "text" field of its components, else of its
  // active descendants'. False when it shows none.
  static bool ShownText(GameObject& object, std::string& out);
};

}  // namespace tunas
