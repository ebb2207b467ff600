// The registry of component types, records, enums and asset types. Filled once, explicitly, by
// RegisterAll(); scene loading, copying and named calls all look types up here.
//
//   reg.component<Slider>("Slider").field<&Slider::minValue>("minValue").op<&Slider::Reset>("Reset");
//   reg.record<AnimationAction>("AnimationAction").field<&AnimationAction::name>("name");
//   reg.enumeration<LearnType>("LearnType").value("aplhabets", LearnType::aplhabets);
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/reflect/ComponentType.h"
#include "platform/reflect/TypeDesc.h"

namespace tunas {

// Only declared here, since the registry's member templates name them as return types. Their
// headers are included below the class, before the bodies that need the full definitions.
template <class C> class ComponentRegistration;
template <class R> class RecordRegistration;
template <class E> class EnumRegistration;

// The registry answers the object model's questions about types (and installs itself for them).
class Registry final : public Reflection {
 public:
  static Registry& Get();

  const ComponentType* TypeOf(const Component& c) const override;
  Operation FindOperation(const Component& c, std::string_view name) const override;
  void CallOperation(Component& c, Operation operation) const override;
  std::unique_ptr<GameObject> Copy(const GameObject& original) const override;

  template <class C>
  ComponentRegistration<C> component(std::string name);
  template <class R>
  RecordRegistration<R> record(std::string name);
  template <class E>
  EnumRegistration<E> enumeration(std::string name);
  // An asset type held in fields as std::shared_ptr<A>, made from a file by `load`.
  template <class A>
  void asset(std::string name, std::vector<std::string> prefixes, std::shared_ptr<A> (*load)(const std::string& path));

  const ComponentType* FindComponent(std::string_view name) const;
  const ComponentType* FindComponent(std::type_index type) const;
  const TypeDesc* FindType(std::type_index type) const;
  // In registration order, without the repeated registrations held in ignored_.
  const std::vector<std::unique_ptr<ComponentType>>& components() const { return components_; }
  bool empty() const { return components_.empty(); }

  ComponentType& AddComponentType(std::string name, std::type_index type);
  TypeDesc& AddType(std::type_index type, TypeDesc desc);

 private:
  // Each type sits behind a unique_ptr so its address stays the same while the vector grows. The
  // two maps, the builders and event calls all hold plain pointers or references to it.
  std::vector<std::unique_ptr<ComponentType>> components_;
  // Kept alive because the builder of a repeated registration still holds a reference to its type.
  std::vector<std::unique_ptr<ComponentType>> ignored_;  // second registrations
  std::unordered_map<std::string, ComponentType*> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
  // Keyed by the type a field holds, so an asset is found under std::shared_ptr<A>, not under A.
  std::unordered_map<std::type_index, std::unique_ptr<TypeDesc>> types_;
};

}  // namespace tunas

#include "platform/reflect/ComponentRegistration.h"
#include "platform/reflect/EnumRegistration.h"
#include "platform/reflect/RecordRegistration.h"

namespace tunas {

// Files the type under C's own typeid, the same key TypeOf(c) derives from a live component's
// run-time class.
template <class C>
ComponentRegistration<C> Registry::component(std::string name) {
  return ComponentRegistration<C>(AddComponentType(std::move(name), std::type_index(typeid(C))));
}

// The description is stored before it has any fields; the returned builder adds them to the stored
// one. The local d has been moved from by then.
template <class R>
RecordRegistration<R> Registry::record(std::string name) {
  TypeDesc d;
  d.kind = Kind::Record;
  d.name = std::move(name);
  d.copy = &reflect_detail::Copy<R>;
  return RecordRegistration<R>(AddType(std::type_index(typeid(R)), std::move(d)));
}

// Members are kept as name and int pairs, and these two functions convert between E and that int.
// They hide E from code that only has a void pointer to the field.
template <class E>
EnumRegistration<E> Registry::enumeration(std::string name) {
  TypeDesc d;
  d.kind = Kind::Enum;
  d.name = std::move(name);
  d.copy = &reflect_detail::Copy<E>;
  d.getEnum = [](const void* v) { return static_cast<int>(*static_cast<const E*>(v)); };
  // Any int is cast to E, whether or not it matches a registered member, so the caller must pass a
  // value taken from the member list.
  d.setEnum = [](void* v, int value) { *static_cast<E*>(v) = static_cast<E>(value); };
  return EnumRegistration<E>(AddType(std::type_index(typeid(E)), std::move(d)));
}

// Hides A behind std::shared_ptr<void>, so code that knows only the TypeDesc can load an asset and
// put it in a field.
template <class A>
void Registry::asset(std::string name, std::vector<std::string> prefixes,
                     std::shared_ptr<A> (*load)(const std::string& path)) {
  using Handle = std::shared_ptr<A>;
  TypeDesc d;
  d.kind = Kind::Asset;
  d.name = std::move(name);
  d.copy = &reflect_detail::Copy<Handle>;
  d.prefixes = std::move(prefixes);
  // One loader per asset type: the registration stores it in a per-type slot.
  static std::shared_ptr<A> (*loader)(const std::string&) = nullptr;
  loader = load;
  // Reads the slot when called, so a repeated registration of the same asset type also changes the
  // loader used by the description stored first.
  d.load = [](const std::string& path) -> std::shared_ptr<void> { return loader(path); };
  // The cast back to A is unchecked: the pointer must come from the load function of this same
  // description. The field then shares ownership of the asset.
  d.setAsset = [](void* field, std::shared_ptr<void> a) { *static_cast<Handle*>(field) = std::static_pointer_cast<A>(a); };
  // Gives a borrowed pointer, null for an empty handle; it does not keep the asset alive.
  d.getAsset = [](const void* field) -> const void* { return static_cast<const Handle*>(field)->get(); };
  AddType(std::type_index(typeid(Handle)), std::move(d));
}

}  // namespace tunas
