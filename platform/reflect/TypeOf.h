// TypeOf<T>(): the TypeDesc of a field type. Built-in kinds are made here; enums, records and
// asset types come from the Registry, where their registration put them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/reflect/Event.h"
#include "platform/reflect/TypeDesc.h"

namespace tunas {

class GameObject;

// TypeOf hands its result on untouched. ValueText tests the types of elements and fields for null
// before it formats them.
const TypeDesc* FindRegisteredType(std::type_index type);

namespace reflect_detail {
// Matches vectors with the default allocator only; one with its own allocator falls through to the
// registry lookup.
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Element = T; };
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };

// Plain assignment, so dst must already hold a live T: a vector or string there frees or reuses
// what it had. Neither pointer is checked, and a wrong type behind either is undefined behaviour.
template <class T>
void Copy(void* dst, const void* src) {
  *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

template <class T>
TypeDesc Basic(Kind kind, const char* name) {
  TypeDesc d;
  d.kind = kind;
  d.name = name;
  d.copy = &Copy<T>;
  return d;
}
}  // namespace reflect_detail

// Each T gets its own static, built on the first call and never moved, so the pointer can be kept
// and compared for as long as the program runs.
template <class T>
const TypeDesc* TypeOf() {
  using namespace reflect_detail;
  if constexpr (std::is_same_v<T, bool>) {
    static const TypeDesc d = Basic<T>(Kind::Bool, "bool");
    return &d;
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    static const TypeDesc d = Basic<T>(Kind::Int, "int");
    return &d;
  } else if constexpr (std::is_same_v<T, float>) {
    static const TypeDesc d = Basic<T>(Kind::Float, "float");
    return &d;
  } else if constexpr (std::is_same_v<T, std::string>) {
    static const TypeDesc d = Basic<T>(Kind::Text, "text");
    return &d;
  } else if constexpr (std::is_same_v<T, Color32>) {
    static const TypeDesc d = Basic<T>(Kind::Color32, "Color32");
    return &d;
  } else if constexpr (std::is_same_v<T, Vector2>) {
    static const TypeDesc d = Basic<T>(Kind::Vector2, "Vector2");
    return &d;
  } else if constexpr (std::is_same_v<T, Vector3>) {
    static const TypeDesc d = Basic<T>(Kind::Vector3, "Vector3");
    return &d;
  } else if constexpr (std::is_same_v<T, Event>) {
    static const TypeDesc d = Basic<T>(Kind::Event, "Event");
    return &d;
  } else if constexpr (std::is_same_v<T, Ref<GameObject>>) {
    // Must stay ahead of the general Ref case, which would otherwise take this type too and
    // describe it as a ComponentRef.
    static const TypeDesc d = Basic<T>(Kind::ObjectRef, "GameObject");
    return &d;
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    static const TypeDesc d = [] {
      TypeDesc t = Basic<T>(Kind::ComponentRef, "component");
      // The dynamic_cast also accepts classes derived from Target, so a field declared with a base
      // class takes its subclasses.
      t.accepts = [](const Component& c) { return dynamic_cast<const Target*>(&c) != nullptr; };
      return t;
    }();
    return &d;
  } else if constexpr (IsVector<T>::value) {
    using E = typename IsVector<T>::Element;
    static const TypeDesc d = [] {
      TypeDesc t = Basic<T>(Kind::Array, "array");
      // Stores the function, not its result, so an element type may be registered after the array
      // is described. For a vector of vectors of float, element() gives another array, whose own
      // element() gives float.
      t.element = &TypeOf<E>;
      t.size = [](const void* v) { return static_cast<const T*>(v)->size(); };
      // Growing may move the elements, so pointers got from `at` earlier must be fetched again.
      t.resize = [](void* v, std::size_t n) { static_cast<T*>(v)->resize(n); };
      // There is no bounds check: i must be below size().
      t.at = [](void* v, std::size_t i) -> void* { return &(*static_cast<T*>(v))[i]; };
      return t;
    }();
    return &d;
  } else {
    // Enums, records and asset handles (std::shared_ptr<Asset>) are registered by name.
    return FindRegisteredType(std::type_index(typeid(T)));
  }
}

}  // namespace tunas
