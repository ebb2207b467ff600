// Field values as text, for the automation's expectations and for messages.
#pragma once
#include <string>

namespace tunas {

class TypeDesc;

class ValueText {
 public:
  static std::string Format(const TypeDesc& desc, const void* value);
};

}  // namespace tunas
