#include "platform/reflect/Registry.h"

#include "platform/core/Log.h"

namespace tunas {

Registry& Registry::Get() {
  static Registry registry;
  return registry;
}

const TypeDesc* FindRegisteredType(std::type_index type) { return Registry::Get().FindType(type); }

ComponentType& Registry::AddComponentType(std::string name, std::type_index type) {
  if (auto it = byType_.find(type); it != byType_.end()) return *it->second;  // registered twice: keep one
  if (byName_.count(name)) Log::Error("Registry: two component types named '" + name + "'");
  components_.push_back(std::make_unique<ComponentType>(name, type));
  ComponentType* t = components_.back().get();
  byName_[name] = t;
  byType_.emplace(type, t);
  return *t;
}

TypeDesc& Registry::AddType(std::type_index type, TypeDesc desc) {
  auto& slot = types_[type];
  if (!slot) slot = std::make_unique<TypeDesc>(std::move(desc));
  return *slot;
}

const ComponentType* Registry::FindComponent(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* Registry::FindComponent(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeDesc* Registry::FindType(std::type_index type) const {
  auto it = types_.find(type);
  return it == types_.end() ? nullptr : it->second.get();
}

}  // namespace tunas
