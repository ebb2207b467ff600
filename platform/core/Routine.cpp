#include "platform/core/Routine.h"

#include <cmath>

#include "platform/core/Time.h"

namespace tunas {

void Routine::Awaiter::await_suspend(Handle parent) noexcept {
  // The child already sits at its own wait; the scheduler resumes the deepest child first.
  parent.promise().child = child;
  parent.promise().suspendFrame = Time::frameCount();
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wakeAtUs = Time::timeUs() + static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
  p.suspendFrame = Time::frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wakeAtUs = Time::timeUs();
  p.suspendFrame = Time::frameCount();
}

}  // namespace tunas
