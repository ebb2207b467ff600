// Builder returned by Registry::component<C>(): declares C's fields and operations.
#pragma once
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

#include "platform/core/Routine.h"
#include "platform/reflect/Argument.h"
#include "platform/reflect/ComponentType.h"
#include "platform/reflect/TypeOf.h"

namespace tunas {

class Component;
class GameObject;

namespace reflect_detail {
// Takes the field's type out of a pointer to member: float Slider::* gives float.
template <class T> struct MemberPointer;
template <class K, class F> struct MemberPointer<F K::*> { using Type = F; };

// Only plain member functions match the specialization below; a const one finds no definition and
// does not compile. Decay strips references and const from the parameters, so const std::string&
// counts as std::string.
template <class T> struct MemFn;
template <class R, class K, class... A>
struct MemFn<R (K::*)(A...)> {
  using Ret = R;
  using Args = std::tuple<std::decay_t<A>...>;
  static constexpr std::size_t arity = sizeof...(A);
};

// The match is exact, with no conversions: a double parameter stops at the assertion. The
// assertion depends on A, so it is only evaluated for types that reach the last branch.
template <class A>
constexpr ArgKind ArgKindOf() {
  if constexpr (std::is_same_v<A, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<A, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<A, std::string>) return ArgKind::Text;
  else if constexpr (std::is_same_v<A, bool>) return ArgKind::Bool;
  else {
    static_assert(std::is_same_v<A, GameObject*>, "operation arguments: int, float, text, bool or GameObject*");
    return ArgKind::Object;
  }
}

// Reads the member that belongs to A without looking at arg.kind. The caller must have picked the
// operation by kind, otherwise it gets that member's default, such as 0 or an empty string.
template <class A>
A ArgValue(const Argument& a) {
  if constexpr (std::is_same_v<A, int>) return a.i;
  else if constexpr (std::is_same_v<A, float>) return a.f;
  else if constexpr (std::is_same_v<A, std::string>) return a.text;
  else if constexpr (std::is_same_v<A, bool>) return a.b;
  else return a.object.get();
}
}  // namespace reflect_detail

// Holds a reference to the type it fills, so each chained call writes straight into the registered
// entry and there is no closing step.
template <class C>
class ComponentRegistration {
 public:
  explicit ComponentRegistration(ComponentType& type) : type_(type) {
    type_.create = [] { return std::unique_ptr<Component>(Component::Make<C>()); };
    // The cast also succeeds for classes derived from C, so looking for a base type on an object
    // finds a derived component too.
    type_.accepts = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
  }

  template <auto M>
  ComponentRegistration& field(std::string name) {
    using F = typename reflect_detail::MemberPointer<decltype(M)>::Type;
    // The address of TypeOf is stored, not its result, so the field's type is looked up on use and
    // may be registered after this component. M is a template argument, which gives each member
    // its own plain accessor function.
    type_.fields.push_back({std::move(name), &TypeOf<F>, &Access<M>});
    return *this;
  }

  template <auto F>
  ComponentRegistration& op(std::string name) {
    using Sig = reflect_detail::MemFn<decltype(F)>;
    static_assert(Sig::arity <= 1, "operations take no argument or one");
    ArgKind kind = ArgKind::None;
    if constexpr (Sig::arity == 1) kind = reflect_detail::ArgKindOf<std::tuple_element_t<0, typename Sig::Args>>();
    // One name may be registered several times with different argument kinds; FindOperation tells
    // them apart by the kind stored here.
    type_.operations.push_back({std::move(name), kind, &Call<F>});
    return *this;
  }

  // Takes over the fields and operations of a registered base class.
  template <class B>
  ComponentRegistration& inherits(const ComponentType& base) {
    static_assert(std::is_base_of_v<B, C>);
    // This copies what the base holds now, so the base must be fully registered first. Its entries
    // go in front of those already declared here, and its accessors work on C because they start
    // from a Component pointer.
    type_.fields.insert(type_.fields.begin(), base.fields.begin(), base.fields.end());
    type_.operations.insert(type_.operations.begin(), base.operations.begin(), base.operations.end());
    return *this;
  }

 private:
  // A void pointer may only be cast back to the type it came from, so owner must have been a
  // Component pointer. The second cast then applies any offset between Component and C.
  template <auto M>
  static void* Access(void* owner) {
    return &(static_cast<C*>(static_cast<Component*>(owner))->*M);
  }

  // The downcast is unchecked: target must be a C, as a component returned by this type's FindOn
  // is.
  template <auto F>
  static void Call(Component& target, const Argument& arg) {
    using Sig = reflect_detail::MemFn<decltype(F)>;
    C& self = static_cast<C&>(target);
    auto run = [&]() -> typename Sig::Ret {
      if constexpr (Sig::arity == 0)
        return (self.*F)();
      else
        return (self.*F)(reflect_detail::ArgValue<std::tuple_element_t<0, typename Sig::Args>>(arg));
    };
    // An operation returning a Routine is started as a coroutine on its own component; any other
    // result is dropped.
    if constexpr (std::is_same_v<typename Sig::Ret, Routine>)
      self.StartCoroutine(run());
    else
      run();
  }

  ComponentType& type_;
};

}  // namespace tunas
