/*
 * Keeps one shared page in a function-local static, made on first use; Get returns a reference to
 * that same slot.
 */
#include "platform/colouring/SelectedPage.h"

namespace tunas {
namespace {
std::shared_ptr<const PageConfig>& Slot() {
  static std::shared_ptr<const PageConfig> page;
  return page;
}
}  // namespace

void SelectedPage::Set(std::shared_ptr<const PageConfig> page) { Slot() = std::move(page); }
void SelectedPage::Clear() { Slot().reset(); }
const std::shared_ptr<const PageConfig>& SelectedPage::Get() { return Slot(); }

}  // namespace tunas
