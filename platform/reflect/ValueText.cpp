/*
 * Turns a type-erased field value into text by switching on the kind of its TypeDesc and casting
 * the pointer to match. Arrays and records call Format again for their parts, so nested values
 * come out in one string. The value must really be of the described type, as nothing here can
 * check it.
 */
#include "platform/reflect/ValueText.h"

#include <cstdio>

#include "platform/core/Color32.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/reflect/TypeDesc.h"

namespace tunas {
namespace {
// Six significant digits without trailing zeros: 0.50 gives "0.5", and 1234567 gives
// "1.23457e+06".
std::string Number(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
  return buf;
}
}  // namespace

std::string ValueText::Format(const TypeDesc& desc, const void* value) {
  switch (desc.kind) {
    case Kind::Bool: return *static_cast<const bool*>(value) ? "true" : "false";
    case Kind::Int: return std::to_string(*static_cast<const int*>(value));
    case Kind::Float: return Number(*static_cast<const float*>(value));
    case Kind::Text: return *static_cast<const std::string*>(value);
    case Kind::Color32: {
      auto c = *static_cast<const Color32*>(value);
      char buf[16];
      // Channels 255, 128, 0 and 255 give "#ff8000ff", with alpha last.
      std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
      return buf;
    }
    case Kind::Vector2: {
      auto v = *static_cast<const Vector2*>(value);
      return "[" + Number(v.x) + ", " + Number(v.y) + "]";
    }
    case Kind::Vector3: {
      auto v = *static_cast<const Vector3*>(value);
      return "[" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + "]";
    }
    case Kind::Enum: {
      // When two members share a value the first listed gives the name; a value with no member
      // prints as its number.
      const char* name = desc.MemberName(desc.getEnum(value));
      return name ? name : std::to_string(desc.getEnum(value));
    }
    case Kind::ObjectRef:
    case Kind::ComponentRef: {
      // A component prints the path of its game object, so two components on one object read
      // alike. A null object fails both casts and gives "null".
      Object* o = static_cast<const RefBase*>(value)->object();
      if (auto* go = dynamic_cast<GameObject*>(o)) return go->path();
      if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject()->path();
      return "null";
    }
    // Names the asset's type, not which asset it is.
    case Kind::Asset: return desc.getAsset(value) ? desc.name : "null";
    case Kind::Array: {
      std::string out = "[";
      const TypeDesc* e = desc.element();
      // The const_cast is there because `at` takes a mutable pointer; the elements are only read.
      for (size_t i = 0, n = desc.size(value); i < n && e; ++i)
        out += (i ? ", " : "") + Format(*e, desc.at(const_cast<void*>(value), i));
      return out + "]";
    }
    case Kind::Record: {
      std::string out = "{";
      for (size_t i = 0; i < desc.fields.size(); ++i) {
        // A field whose type is not found still shows its name, with "?" for the value.
        const TypeDesc* t = desc.fields[i].type();
        out += (i ? ", " : "") + desc.fields[i].name + ": " +
               (t ? Format(*t, desc.fields[i].access(const_cast<void*>(value))) : "?");
      }
      return out + "}";
    }
    case Kind::Event: return "event";
  }
  return "?";
}

}  // namespace tunas
