// Builder returned by Registry::enumeration<E>(): names the members as scene files write them.
#pragma once
#include <string>

#include "platform/reflect/TypeDesc.h"

namespace tunas {

template <class E>
class EnumRegistration {
 public:
  explicit EnumRegistration(TypeDesc& desc) : desc_(desc) {}
  EnumRegistration& value(std::string name, E v) {
    desc_.members.emplace_back(std::move(name), static_cast<int>(v));
    return *this;
  }

 private:
  TypeDesc& desc_;
};

}  // namespace tunas
