// Builder returned by Registry::record<R>(): declares a nested record's fields.
#pragma once
#include <string>

#include "platform/reflect/ComponentRegistration.h"
#include "platform/reflect/TypeDesc.h"
#include "platform/reflect/TypeOf.h"

namespace tunas {

template <class R>
class RecordRegistration {
 public:
  explicit RecordRegistration(TypeDesc& desc) : desc_(desc) {}

  template <auto M>
  RecordRegistration& field(std::string name) {
    using F = typename reflect_detail::MemberPointer<decltype(M)>::Type;
    desc_.fields.push_back({std::move(name), &TypeOf<F>, &Access<M>});
    return *this;
  }

 private:
  // Owner is the record's own address, with no Component step as in ComponentRegistration.
  // VisitRefs passes exactly that when it goes into a nested record.
  template <auto M>
  static void* Access(void* owner) {
    return &(static_cast<R*>(owner)->*M);
  }
  // Refers to the description owned by the registry, so fields are added after AddType has stored
  // it.
  TypeDesc& desc_;
};

}  // namespace tunas
