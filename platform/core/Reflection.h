// What the object model asks of the type registry, which sits above it (platform/reflect
// implements this and installs itself): a component's registered type, an operation called by
// its name, a copy of a tree. The object model includes nothing of the registry; before one is
// installed a component has no type, named calls fail and nothing can be copied.
#pragma once
#include <memory>
#include <string_view>

namespace tunas {

class Component;
class ComponentType;
class GameObject;

class Reflection {
 public:
  virtual ~Reflection() = default;
  // The registered type of the component's own class, or nullptr.
  virtual const ComponentType* TypeOf(const Component& c) const = 0;
  // An operation of the component's type without an argument, found by name once and called by
  // its handle as often as wanted (a repeating call); nullptr when there is none.
  using Operation = const void*;
  virtual Operation FindOperation(const Component& c, std::string_view name) const = 0;
  virtual void CallOperation(Component& c, Operation operation) const = 0;
  // A detached copy with its components and children, references inside pointing inside it.
  virtual std::unique_ptr<GameObject> Copy(const GameObject& original) const = 0;

  static void Install(const Reflection* reflection);  // nullptr takes it away
  static const Reflection* Get();
};

}  // namespace tunas
