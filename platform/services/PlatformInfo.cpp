/*
 * Keeps the platform's name and the game's version in two process-wide strings; the platform
 * checks compare the name exactly, including case.
 */
#include "platform/services/PlatformInfo.h"

namespace tunas {
namespace {
constexpr const char* kUnknown = "Unknown";
std::string& Name() {
  static std::string name = kUnknown;
  return name;
}
std::string& Version() {
  static std::string version;
  return version;
}
}  // namespace

// The reference is to the stored string itself, so a later SetName changes what an earlier caller
// still holds.
const std::string& PlatformInfo::name() { return Name(); }
const std::string& PlatformInfo::version() { return Version(); }
void PlatformInfo::SetVersion(std::string version) { Version() = std::move(version); }

void PlatformInfo::SetName(std::string name) { Name() = name.empty() ? kUnknown : std::move(name); }

bool PlatformInfo::IsAndroid() { return Name() == "Android"; }
bool PlatformInfo::IsIos() { return Name() == "iOS"; }
bool PlatformInfo::IsMobile() { return IsAndroid() || IsIos(); }

}  // namespace tunas
