// Runs the timed routines and named repeating calls of components. Entries belong to a
// component and end with it; a stopped routine is destroyed without being resumed.
// Entries added while a pass runs are first looked at in the next pass.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace tunas {

class Component;

class Scheduler {
 public:
  ~Scheduler();
  std::uint64_t Start(Component& owner, Routine::Handle handle);
  void Stop(std::uint64_t id);
  void StopAll(const Component& owner);  // routines and repeating calls

  void AddInvoke(Component& owner, std::string_view name, float delay, float every);
  void CancelInvoke(const Component& owner, std::string_view name);  // empty name: all of owner's
  bool IsInvoking(const Component& owner, std::string_view name) const;

  void ResumeDue();  // frame step 4
  void Compact();    // frees the frames of stopped routines
  void Clear();

 private:
  struct Entry {
    std::uint64_t id;
    const Component* owner;
    Routine::Handle root;
    bool dead = false;
  };
  struct InvokeEntry {
    Ref<Component> owner;
    const Component* ownerRaw;
    std::string name;
    std::int64_t dueUs;
    std::int64_t periodUs;  // < 0: once
    std::int64_t scheduledFrame;
    bool dead = false;
  };
  void Advance(size_t index);
  std::vector<Entry> entries_;
  std::vector<InvokeEntry> invokes_;
  std::uint64_t nextId_ = 1;
};

}  // namespace tunas
