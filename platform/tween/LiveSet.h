// The components of one class that advance once a frame in their slot (tweens, animators,
// particle systems). Each member joins when it wakes; the step walks the live ones and drops handles whose
// component is gone. The set belongs to the engine it was installed on and ends with it.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

namespace tunas {

template <class T>
class LiveSet {
 public:
  LiveSet() = default;
  LiveSet(const LiveSet&) = delete;
  LiveSet& operator=(const LiveSet&) = delete;
  ~LiveSet() {
    if (current_ == this) current_ = nullptr;
  }

  // Every frame, T::Simulate(deltaTime) (public) for each member that is active and enabled.
  static void Install(Engine& engine, FrameSystem slot) {
    auto set = std::make_shared<LiveSet>();
    current_ = set.get();
    engine.SetSystem(slot, [set] { set->Step(Time::deltaTime()); });
  }
  // Without an installed set (a bare engine) members simply do not advance.
  static void Add(T& member) {
    if (current_) current_->members_.emplace_back(&member);
  }

 private:
  void Step(float dt) {
    // Members added during the walk (a completion that starts another) wait for the next frame.
    const size_t n = members_.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
      T* member = members_[i].get();
      if (!member) continue;
      members_[kept++] = members_[i];
      if (member->isActiveAndEnabled()) member->Simulate(dt);
    }
    members_.erase(members_.begin() + static_cast<long>(kept), members_.begin() + static_cast<long>(n));
  }

  static inline LiveSet* current_ = nullptr;
  std::vector<Ref<T>> members_;
};

}  // namespace tunas
