// Code listeners of an event. Each belongs to a component, held by handle: it is called only while
// that component is active and enabled, never once it is destroyed, and its owner can take it away.
// A listener may therefore capture its owner's `this`.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

template <class... Args>
class Listeners {
 public:
  void Add(Component& owner, std::function<void(Args...)> call) {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
    entries_.push_back({Ref<Component>(&owner), std::move(call), nextId_++});
  }
  // Every listener of `owner`.
  void Remove(const Component& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return !e.owner || e.owner.get() == &owner; });
  }
  void Clear() { entries_.clear(); }
  bool empty() const {
    return std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.owner); });
  }

  // In the order they were added. A listener added during the call waits for the next one; one
  // removed (or whose owner is disabled) during the call is not called.
  void Call(Args... args) const {
    const std::uint64_t end = nextId_;
    for (std::uint64_t id = first(); id < end; id = after(id)) {
      const Entry* e = find(id);
      if (!e) continue;
      Component* owner = e->owner.get();
      if (!owner || !owner->isActiveAndEnabled()) continue;
      auto call = e->call;  // the entry may go while it runs
      call(args...);
    }
  }

 private:
  struct Entry {
    Ref<Component> owner;
    std::function<void(Args...)> call;
    std::uint64_t id;
  };
  std::uint64_t first() const { return entries_.empty() ? nextId_ : entries_.front().id; }
  // The id of the entry after `id` still listed, or nextId_.
  std::uint64_t after(std::uint64_t id) const {
    for (const Entry& e : entries_)
      if (e.id > id) return e.id;
    return nextId_;
  }
  const Entry* find(std::uint64_t id) const {
    for (const Entry& e : entries_)
      if (e.id == id) return &e;
    return nullptr;
  }

  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace tunas
