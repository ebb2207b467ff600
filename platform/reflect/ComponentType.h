// A registered component class: its name in scene files, a factory, its fields and the
// operations that bindings, named calls and the automation may call.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/reflect/Argument.h"
#include "platform/reflect/TypeDesc.h"

namespace tunas {

class Component;
class GameObject;

class ComponentType {
 public:
  struct Operation {
    std::string name;
    ArgKind arg = ArgKind::None;
    void (*call)(Component& target, const Argument& arg) = nullptr;
  };

  ComponentType(std::string n, std::type_index t) : name(std::move(n)), cpp(t) {}

  std::string name;
  std::type_index cpp;
  std::unique_ptr<Component> (*create)() = nullptr;
  bool (*accepts)(const Component&) = nullptr;
  std::vector<TypeDesc::Field> fields;
  std::vector<Operation> operations;

  std::unique_ptr<Component> Create() const { return create(); }
  bool Accepts(const Component& c) const { return accepts(c); }
  // The first component of this type on the object, or nullptr.
  Component* FindOn(const GameObject& object) const;
  const TypeDesc::Field* FindField(std::string_view fieldName) const;
  const Operation* FindOperation(std::string_view opName, ArgKind arg) const;
  std::vector<const Operation*> FindOperations(std::string_view opName) const;
};

}  // namespace tunas
