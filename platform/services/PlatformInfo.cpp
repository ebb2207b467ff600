#include "platform/services/PlatformInfo.h"

namespace tunas {
namespace {
constexpr const char* kUnknown = "Unknown";
std::string& Name() {
  static std::string name = kUnknown;
  return name;
}
}  // namespace

const std::string& PlatformInfo::name() { return Name(); }

void PlatformInfo::SetName(std::string name) { Name() = name.empty() ? kUnknown : std::move(name); }

bool PlatformInfo::IsAndroid() { return Name() == "Android"; }
bool PlatformInfo::IsIos() { return Name() == "iOS"; }
bool PlatformInfo::IsMobile() { return IsAndroid() || IsIos(); }

}  // namespace tunas
