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

bool Due(Routine::Handle h) {
  auto& p = h.promise();
  return p.suspendFrame < Time::frameCount() && Time::timeUs() >= p.wakeAtUs;
}
}  // namespace

Scheduler::~Scheduler() { Clear(); }

std::uint64_t Scheduler::Start(Component& owner, Routine::Handle handle) {
  entries_.push_back({nextId_, &owner, handle});
  return nextId_++;
}

void Scheduler::Stop(std::uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id) e.dead = true;
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner == &owner) e.dead = true;
  for (auto& i : invokes_)
    if (i.ownerRaw == &owner) i.dead = true;
}

void Scheduler::AddInvoke(Component& owner, std::string_view name, float delay, float every) {
  invokes_.push_back({Ref<Component>(&owner), &owner, std::string(name), Time::timeUs() + ToUs(delay),
                      every < 0 ? -1 : std::max<std::int64_t>(1, ToUs(every)), Time::frameCount()});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
  for (auto& i : invokes_)
    if (i.ownerRaw == &owner && (name.empty() || i.name == name)) i.dead = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
  for (auto& i : invokes_)
    if (!i.dead && i.ownerRaw == &owner && (name.empty() || i.name == name)) return true;
  return false;
}

// Resumes the deepest awaited routine of entry `index`; when it ends, its parent goes on at once.
void Scheduler::Advance(size_t index) {
  std::vector<Routine::Handle> chain{entries_[index].root};
  while (chain.back().promise().child) chain.push_back(chain.back().promise().child);
  if (!Due(chain.back())) return;
  chain.back().resume();
  while (!entries_[index].dead && chain.back().done() && chain.size() > 1) {
    Routine::Handle finished = chain.back();
    chain.pop_back();
    chain.back().promise().child = {};
    finished.destroy();
    chain.back().resume();
  }
  if (entries_[index].root.done()) entries_[index].dead = true;
}

void Scheduler::ResumeDue() {
  const size_t routines = entries_.size();
  for (size_t i = 0; i < routines; ++i)
    if (!entries_[i].dead) Advance(i);

  const size_t calls = invokes_.size();
  for (size_t i = 0; i < calls; ++i) {
    auto& call = invokes_[i];
    if (call.dead || call.scheduledFrame >= Time::frameCount() || Time::timeUs() < call.dueUs) continue;
    Component* owner = call.owner.get();
    const Reflection* reflection = Reflection::Get();
    if (!owner || !reflection || !reflection->HasOperation(*owner, call.name)) {
      if (owner) Log::Error("Invoke: no operation '" + call.name + "' on " + owner->name());
      call.dead = true;
      continue;
    }
    if (call.periodUs < 0) {
      call.dead = true;
    } else {
      call.dueUs += call.periodUs;
      if (call.dueUs <= Time::timeUs()) call.dueUs = Time::timeUs() + call.periodUs;  // no bursts
      call.scheduledFrame = Time::frameCount();
    }
    std::string name = call.name;
    reflection->CallOperation(*owner, name);  // may add invokes: `call` is not used after this
  }
  Compact();
}

void Scheduler::Compact() {
  for (auto& e : entries_)
    if (e.dead && e.root) {
      e.root.destroy();
      e.root = {};
    }
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
  std::erase_if(invokes_, [](const InvokeEntry& i) { return i.dead; });
}

void Scheduler::Clear() {
  for (auto& e : entries_) e.dead = true;
  for (auto& i : invokes_) i.dead = true;
  Compact();
}

}  // namespace tunas
