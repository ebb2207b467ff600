// Runs the timed routines and named repeating calls of components. Entries belong to a
// component and end with it; a stopped routine is destroyed without being resumed.
// Entries added while a pass runs are first looked at in the next pass.
//
// A frame looks only at what is due: routines waiting for a time sit in a queue ordered by that
// time, routines that go on every frame in a plain list, repeating calls in a queue of their own.
// Nothing is allocated in a frame once the queues have grown to the game's number of routines.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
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
  // A routine or a repeating call, in a slot that is reused once it ends. A queue holds mentions of
  // slots; the entry keeps the number of its one valid mention, so a mention of an ended entry (or
  // of the one before in the slot) is told and skipped.
  struct Entry {
    std::uint32_t generation = 1;  // of the slot, for the routine's handle
    std::uint32_t mention = 0;
    bool live = false;
    bool timed = false;  // mentioned in the time-ordered queue
    const Component* owner = nullptr;
    Routine::Handle root;
  };
  struct InvokeEntry {
    std::uint32_t mention = 0;
    bool live = false;
    Ref<Component> owner;
    const Component* ownerRaw = nullptr;
    std::string name;
    Reflection::Operation op = nullptr;  // found when the call is asked for
    std::int64_t dueUs = 0;
    std::int64_t periodUs = -1;  // < 0: once
    std::int64_t scheduledFrame = 0;
  };
  // A mention of a slot in a queue: 16 bytes, so a heap of them moves little.
  struct Queued {
    std::int64_t dueUs;
    std::uint32_t order;  // numbers the mentions; equal times go in the order they were queued
    std::uint32_t slot;
  };
  struct Later {  // the heap's order: the earliest on top (orders compared across their wrap)
    bool operator()(const Queued& a, const Queued& b) const {
      return a.dueUs != b.dueUs ? a.dueUs > b.dueUs : static_cast<std::int32_t>(a.order - b.order) > 0;
    }
  };

  void Queue(std::uint32_t slot, Routine::Handle leaf);  // a routine that has just suspended at leaf
  void Resume(std::uint32_t slot);
  void End(std::uint32_t slot);
  void RunTimed();
  void RunInvokes();
  void EndInvoke(std::uint32_t slot);  // one that is queued
  void FreeInvoke(std::uint32_t slot);
  void DropStale();

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> freeEntries_;
  std::vector<std::uint32_t> ended_;  // stopped or finished; their frames are freed after the pass
  std::vector<Queued> timed_;         // heap of routines waiting for a time
  std::vector<Queued> everyFrame_;    // routines due at the next frame, in order
  std::vector<Queued> running_;       // the list being run this frame
  std::vector<InvokeEntry> invokes_;
  std::vector<std::uint32_t> freeInvokes_;
  std::vector<Queued> invokeQueue_;   // heap of repeating calls
  std::vector<Queued> deferred_;      // due calls made this frame, kept for the next
  std::uint32_t order_ = 0;
  std::size_t staleTimed_ = 0, staleInvokes_ = 0;  // mentions of ended entries in the heaps
  static constexpr std::uint32_t kNone = ~0u;
  std::uint32_t resuming_ = kNone;  // the routine whose frame runs now: it is never freed under itself
};

}  // namespace tunas
