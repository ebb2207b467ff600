#include "platform/core/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Reflection.h"

namespace tunas {
namespace {
std::int64_t ToUs(float seconds) { return std::llround(static_cast<double>(seconds) * 1e6); }

// The routine that runs when the entry goes on: the deepest one awaited.
Routine::Handle Leaf(Routine::Handle root) {
  while (root.promise().child) root = root.promise().child;
  return root;
}
// The routine that awaits `leaf` (leaf is not the root).
Routine::Handle ParentOf(Routine::Handle root, Routine::Handle leaf) {
  while (root.promise().child != leaf) root = root.promise().child;
  return root;
}

constexpr std::uint64_t IdOf(std::uint32_t slot, std::uint32_t generation) {
  return (static_cast<std::uint64_t>(generation) << 32) | slot;
}
// A slot for a new entry: one freed earlier, else a new one at the end.
template <class Slot>
std::uint32_t TakeSlot(std::vector<Slot>& slots, std::vector<std::uint32_t>& freed) {
  if (!freed.empty()) {
    std::uint32_t slot = freed.back();
    freed.pop_back();
    return slot;
  }
  slots.emplace_back();
  return static_cast<std::uint32_t>(slots.size() - 1);
}

// Adds to a heap kept in `Later` order.
template <class Queued, class Later>
void Push(std::vector<Queued>& heap, const Queued& q, Later later) {
  heap.push_back(q);
  std::push_heap(heap.begin(), heap.end(), later);
}

// Heaps of stale mentions are rebuilt once the stale ones are the most of them.
bool WorthDropping(std::size_t stale, std::size_t size) { return stale > 32 && stale * 2 > size; }
}  // namespace

Scheduler::~Scheduler() { Clear(); }

std::uint64_t Scheduler::Start(Component& owner, Routine::Handle handle) {
  const std::uint32_t slot = TakeSlot(entries_, freeEntries_);
  Entry& e = entries_[slot];
  e.live = true;
  e.timed = false;
  e.owner = &owner;
  e.root = handle;
  Queue(slot, Leaf(handle));
  return IdOf(slot, e.generation);
}

void Scheduler::Queue(std::uint32_t slot, Routine::Handle leaf) {
  Entry& e = entries_[slot];
  std::int64_t wake = leaf.promise().wakeAtUs;
  e.mention = ++order_;
  Queued q{wake, e.mention, slot};
  if (wake > Time::timeUs()) {
    e.timed = true;
    Push(timed_, q, Later{});
  } else {
    everyFrame_.push_back(q);
  }
}

void Scheduler::End(std::uint32_t slot) {
  Entry& e = entries_[slot];
  if (!e.live) return;
  e.live = false;
  if (e.timed) ++staleTimed_;
  e.timed = false;
  ended_.push_back(slot);
}

void Scheduler::Stop(std::uint64_t id) {
  auto slot = static_cast<std::uint32_t>(id & 0xffffffffu);
  auto generation = static_cast<std::uint32_t>(id >> 32);
  if (slot < entries_.size() && entries_[slot].generation == generation) End(slot);
}

void Scheduler::StopAll(const Component& owner) {
  for (std::uint32_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].live && entries_[i].owner == &owner) End(i);
  for (std::uint32_t i = 0; i < invokes_.size(); ++i)
    if (invokes_[i].live && invokes_[i].ownerRaw == &owner) EndInvoke(i);
}

// Resumes the deepest awaited routine of the entry; when it ends, its parent goes on at once.
// Entries may be added while it runs (entries_ can move): the entry is looked up anew each time.
void Scheduler::Resume(std::uint32_t slot) {
  Routine::Handle root = entries_[slot].root;
  Routine::Handle leaf = Leaf(root);
  if (leaf.promise().suspendFrame >= Time::frameCount()) {  // never in the frame it suspended in
    Queue(slot, leaf);
    return;
  }
  resuming_ = slot;
  leaf.resume();
  while (entries_[slot].live && leaf.done() && leaf != root) {
    Routine::Handle parent = ParentOf(root, leaf);
    parent.promise().child = {};
    leaf.destroy();
    parent.resume();
    leaf = Leaf(root);
  }
  resuming_ = kNone;
  if (!entries_[slot].live) return;
  if (root.done())
    End(slot);
  else
    Queue(slot, Leaf(root));  // it may now await a routine it has just started
}

void Scheduler::RunTimed() {
  const std::int64_t now = Time::timeUs();
  // What resumes now and waits again is queued at a later time: it is not met again in this pass.
  while (!timed_.empty() && timed_.front().dueUs <= now) {
    std::pop_heap(timed_.begin(), timed_.end(), Later{});
    Queued q = timed_.back();
    timed_.pop_back();
    Entry& e = entries_[q.slot];
    if (!e.live || e.mention != q.order) {
      --staleTimed_;
      continue;
    }
    e.timed = false;
    Resume(q.slot);
  }
}

void Scheduler::AddInvoke(Component& owner, std::string_view name, float delay, float every) {
  const std::uint32_t slot = TakeSlot(invokes_, freeInvokes_);
  InvokeEntry& call = invokes_[slot];
  call.live = true;
  call.owner = Ref<Component>(&owner);
  call.ownerRaw = &owner;
  call.name.assign(name);
  const Reflection* reflection = Reflection::Get();
  call.op = reflection ? reflection->FindOperation(owner, name) : nullptr;
  call.dueUs = Time::timeUs() + ToUs(delay);
  call.periodUs = every < 0 ? -1 : std::max<std::int64_t>(1, ToUs(every));
  call.scheduledFrame = Time::frameCount();
  call.mention = ++order_;
  Push(invokeQueue_, Queued{call.dueUs, call.mention, slot}, Later{});
}

void Scheduler::FreeInvoke(std::uint32_t slot) {
  InvokeEntry& call = invokes_[slot];
  call.live = false;
  call.owner = nullptr;
  call.ownerRaw = nullptr;
  freeInvokes_.push_back(slot);
}

void Scheduler::EndInvoke(std::uint32_t slot) {
  ++staleInvokes_;
  FreeInvoke(slot);
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
  for (std::uint32_t i = 0; i < invokes_.size(); ++i) {
    const InvokeEntry& call = invokes_[i];
    if (call.live && call.ownerRaw == &owner && (name.empty() || call.name == name)) EndInvoke(i);
  }
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
  for (auto& call : invokes_)
    if (call.live && call.ownerRaw == &owner && (name.empty() || call.name == name)) return true;
  return false;
}

void Scheduler::RunInvokes() {
  const std::int64_t now = Time::timeUs();
  const std::int64_t frame = Time::frameCount();
  while (!invokeQueue_.empty() && invokeQueue_.front().dueUs <= now) {
    std::pop_heap(invokeQueue_.begin(), invokeQueue_.end(), Later{});
    Queued q = invokeQueue_.back();
    invokeQueue_.pop_back();
    InvokeEntry& call = invokes_[q.slot];
    if (!call.live || call.mention != q.order) {
      --staleInvokes_;
      continue;
    }
    if (call.scheduledFrame >= frame) {  // asked for in this frame: the next one calls it
      deferred_.push_back(q);
      continue;
    }
    Component* owner = call.owner.get();
    const Reflection::Operation op = call.op;
    const Reflection* reflection = Reflection::Get();
    if (!owner || !op || !reflection) {
      if (owner) Log::Error("Invoke: no operation '" + call.name + "' on " + owner->name());
      FreeInvoke(q.slot);
      continue;
    }
    if (call.periodUs < 0) {
      FreeInvoke(q.slot);
    } else {
      call.dueUs += call.periodUs;
      if (call.dueUs <= now) call.dueUs = now + call.periodUs;  // no bursts
      call.scheduledFrame = frame;
      call.mention = ++order_;
      Push(invokeQueue_, Queued{call.dueUs, call.mention, q.slot}, Later{});
    }
    reflection->CallOperation(*owner, op);  // may add or cancel calls: `call` is not used after this
  }
  for (const Queued& q : deferred_) Push(invokeQueue_, q, Later{});
  deferred_.clear();
}

void Scheduler::ResumeDue() {
  // Routines that go on every frame, in the order they waited, then those whose time has come, in
  // the order of their times. What suspends now is queued for a later frame.
  running_.swap(everyFrame_);
  for (const Queued& q : running_) {
    const Entry& e = entries_[q.slot];
    if (e.live && e.mention == q.order) Resume(q.slot);
  }
  running_.clear();
  RunTimed();
  RunInvokes();
  Compact();
  DropStale();
}

void Scheduler::DropStale() {
  if (WorthDropping(staleTimed_, timed_.size())) {
    std::erase_if(timed_, [&](const Queued& q) {
      const Entry& e = entries_[q.slot];
      return !e.live || e.mention != q.order;
    });
    std::make_heap(timed_.begin(), timed_.end(), Later{});
    staleTimed_ = 0;
  }
  if (WorthDropping(staleInvokes_, invokeQueue_.size())) {
    std::erase_if(invokeQueue_, [&](const Queued& q) {
      const InvokeEntry& call = invokes_[q.slot];
      return !call.live || call.mention != q.order;
    });
    std::make_heap(invokeQueue_.begin(), invokeQueue_.end(), Later{});
    staleInvokes_ = 0;
  }
}

void Scheduler::Compact() {
  // Destroying a frame runs its locals' destructors, which may stop more routines: indexed.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < ended_.size(); ++i) {
    std::uint32_t slot = ended_[i];
    if (slot == resuming_) {
      ended_[kept++] = slot;
      continue;
    }
    Entry& e = entries_[slot];
    Routine::Handle root = e.root;
    e.root = {};
    e.owner = nullptr;
    ++e.generation;
    freeEntries_.push_back(slot);
    if (root) root.destroy();
  }
  ended_.resize(kept);
}

void Scheduler::Clear() {
  for (std::uint32_t i = 0; i < entries_.size(); ++i) End(i);
  for (std::uint32_t i = 0; i < invokes_.size(); ++i)
    if (invokes_[i].live) EndInvoke(i);
  Compact();
  timed_.clear();
  everyFrame_.clear();
  invokeQueue_.clear();
  staleTimed_ = staleInvokes_ = 0;
}

}  // namespace tunas
