#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace tunas {

void Routine::Awaiter::await_suspend(Handle parent) noexcept {
  // The child already sits at its own wait; the scheduler resumes the deepest child first.
  parent.promise().child = child;
  parent.promise().suspendFrame = Time::frameCount();
}

}  // namespace tunas
