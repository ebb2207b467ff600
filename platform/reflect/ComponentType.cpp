/*
 * Looks up components, fields and operations by linear search in registration order, returning
 * null or an empty list when nothing matches.
 */
#include "platform/reflect/ComponentType.h"

#include "platform/core/GameObject.h"

namespace tunas {

Component* ComponentType::FindOn(const GameObject& object) const {
  for (auto& c : object.components())
    if (Accepts(*c)) return c.get();
  return nullptr;
}

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Text: return "text";
    case ArgKind::Bool: return "bool";
    case ArgKind::Object: return "object";
  }
  return "?";
}

// The pointer refers into the fields vector, so adding fields to the type later can invalidate it.
const TypeDesc::Field* ComponentType::FindField(std::string_view fieldName) const {
  for (auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

// Name and kind must both match: asking for "Reset" with None does not find a "Reset" that takes
// an int.
const ComponentType::Operation* ComponentType::FindOperation(std::string_view opName, ArgKind arg) const {
  for (auto& op : operations)
    if (op.name == opName && op.arg == arg) return &op;
  return nullptr;
}

std::vector<const ComponentType::Operation*> ComponentType::FindOperations(std::string_view opName) const {
  std::vector<const Operation*> out;
  for (auto& op : operations)
    if (op.name == opName) out.push_back(&op);
  return out;
}

}  // namespace tunas
