/*
 * Keeps one process-wide callback and runs it, when set, on the thread that calls Written.
 */
#include "platform/services/StorageSync.h"

#include <utility>

namespace tunas {
namespace {

std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void StorageSync::SetHook(std::function<void()> hook) { Hook() = std::move(hook); }

void StorageSync::Written() {
  if (Hook()) Hook()();
}

}  // namespace tunas
