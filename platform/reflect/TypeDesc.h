// What the engine knows of a field's type: its kind and the type-erased operations that the
// scene loader, the copier and the automation need (set, copy, walk references, print).
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tunas {

class Component;

enum class Kind { Bool, Int, Float, Text, Color32, Vector2, Vector3, Enum, ObjectRef, ComponentRef, Asset, Record, Array, Event };

class TypeDesc {
 public:
  struct Field {
    std::string name;
    const TypeDesc* (*type)();     // resolved lazily: records may register after their users
    void* (*access)(void* owner);  // owner object -> the field inside it
  };

  Kind kind = Kind::Bool;
  std::string name;
  void (*copy)(void* dst, const void* src) = nullptr;

  // Enum: members by name, read and written as int.
  std::vector<std::pair<std::string, int>> members;
  int (*getEnum)(const void*) = nullptr;
  void (*setEnum)(void*, int) = nullptr;
  // Record: its fields.
  std::vector<Field> fields;
  // Array: element type and vector operations.
  const TypeDesc* (*element)() = nullptr;
  std::size_t (*size)(const void*) = nullptr;
  void (*resize)(void*, std::size_t) = nullptr;
  void* (*at)(void*, std::size_t) = nullptr;
  // ComponentRef: the component class it may point at.
  bool (*accepts)(const Component&) = nullptr;
  // Asset: the reference prefixes it takes ("voice", "sfx", ...) and how to make and store one.
  std::vector<std::string> prefixes;
  std::shared_ptr<void> (*load)(const std::string& path) = nullptr;
  void (*setAsset)(void* field, std::shared_ptr<void> asset) = nullptr;
  const void* (*getAsset)(const void* field) = nullptr;

  const Field* FindField(const std::string& fieldName) const {
    for (auto& f : fields)
      if (f.name == fieldName) return &f;
    return nullptr;
  }
  const char* MemberName(int value) const {
    for (auto& m : members)
      if (m.second == value) return m.first.c_str();
    return nullptr;
  }
};

}  // namespace tunas
