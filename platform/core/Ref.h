// A handle to an Object that can outlive it: it reads as empty once the target is freed.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Assert.h"
#include "platform/core/Object.h"

namespace tunas {

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* o)
      : index_(o ? o->handleIndex() : 0), generation_(o ? o->handleGeneration() : 0) {}
  Object* object() const { return Object::Resolve(index_, generation_); }
  void Set(const Object* o) { *this = RefBase(o); }
  void Reset() { index_ = generation_ = 0; }
  bool isSet() const { return index_ != 0; }  // was given a target (which may be gone)
  bool operator==(const RefBase& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  // Why the handle reads empty, naming what it pointed at, for a failed check.
  std::string EmptyReason() const;

 private:
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(T* target) : RefBase(target) {}  // NOLINT: implicit like a pointer
  template <class U>
  Ref(const Ref<U>& other) : RefBase(other.get()) {}  // NOLINT: upcast
  T* get() const { return static_cast<T*>(object()); }
  // Dereferencing an empty handle stops a debug build, naming the object that is gone.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* Checked() const {
    T* p = get();
    Assert(p != nullptr, [this] { return EmptyReason(); });
    return p;
  }
};

}  // namespace tunas
