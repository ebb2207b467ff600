/*
 * Passes a request to the installed backend and lets only its first answer through.
 */
#include "platform/services/RewardedView.h"

#include <memory>

#include "platform/core/Log.h"

namespace tunas {
namespace {
// Not owned, so it must stay alive until Install replaces it.
const RewardedView::Backend* installed = nullptr;
}  // namespace

bool RewardedView::IsReady() { return installed && installed->isReady && installed->show && installed->isReady(); }

void RewardedView::Show(Done done) {
  if (!IsReady()) {
    Log::Info("RewardedView: not available");
    if (done) done(Result::Failed);
    return;
  }
  // Shared, because copies of the callback must all see the same flag.
  auto answered = std::make_shared<bool>(false);
  installed->show([answered, done = std::move(done)](Result result) {
    if (*answered) return;
    *answered = true;
    if (done) done(result);
  });
}

void RewardedView::Install(const Backend* backend) { installed = backend; }

}  // namespace tunas
