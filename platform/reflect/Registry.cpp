/*
 * Stores the registered types and answers lookups by name and by C++ type. Component types are
 * kept apart from records, enums and assets, which share one table. The object model reaches all
 * this through the Reflection interface, which Get installs on first use.
 */
#include "platform/reflect/Registry.h"

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/Cloner.h"

namespace tunas {

// The initializer runs once, so the registry is installed before the first caller receives it.
Registry& Registry::Get() {
  static Registry& registry = [] () -> Registry& {
    static Registry r;
    Reflection::Install(&r);
    return r;
  }();
  return registry;
}

const ComponentType* Registry::TypeOf(const Component& c) const { return FindComponent(typeid(c)); }

// Finds only operations without an argument. The result points into the type's operations vector,
// so it must not be kept across further registrations on that type.
Reflection::Operation Registry::FindOperation(const Component& c, std::string_view name) const {
  const ComponentType* type = TypeOf(c);
  return type ? type->FindOperation(name, ArgKind::None) : nullptr;
}

void Registry::CallOperation(Component& c, Operation operation) const {
  if (operation) static_cast<const ComponentType::Operation*>(operation)->call(c, Argument{});
}

std::unique_ptr<GameObject> Registry::Copy(const GameObject& original) const { return Cloner::Clone(original); }

const TypeDesc* FindRegisteredType(std::type_index type) { return Registry::Get().FindType(type); }

// The caller always gets a type it can fill, even for a repeated class, so the builder chain needs
// no failure case.
ComponentType& Registry::AddComponentType(std::string name, std::type_index type) {
  if (auto it = byType_.find(type); it != byType_.end()) {
    // Registered twice: the fields would be listed twice. A release build keeps the first and lets
    // the second fill a type nobody looks up.
    Assert(false, [&] { return "Registry: the component type '" + name + "' is registered twice"; });
    Log::Error("Registry: the component type '" + name + "' is registered twice; the first stays");
    ignored_.push_back(std::make_unique<ComponentType>(name, type));
    return *ignored_.back();
  }
  if (byName_.count(name)) Log::Error("Registry: two component types named '" + name + "'");
  components_.push_back(std::make_unique<ComponentType>(name, type));
  ComponentType* t = components_.back().get();
  // With a shared name the later type takes over the name lookup, while both are still found by
  // class.
  byName_[name] = t;
  byType_.emplace(type, t);
  return *t;
}

// The first description of a type wins; a later one is dropped and the stored one returned.
TypeDesc& Registry::AddType(std::type_index type, TypeDesc desc) {
  auto& slot = types_[type];
  if (!slot) slot = std::make_unique<TypeDesc>(std::move(desc));
  return *slot;
}

const ComponentType* Registry::FindComponent(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

// Matches the exact class: a derived class that is not registered itself is not found through its
// base.
const ComponentType* Registry::FindComponent(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeDesc* Registry::FindType(std::type_index type) const {
  auto it = types_.find(type);
  return it == types_.end() ? nullptr : it->second.get();
}

}  // namespace tunas
