/*
 * Answers each platform question from PlatformInfo or with a fixed false; Windows and the browser
 * build are recognised by an exact match of the platform name.
 */
#include "prompts/PlatformChecker.h"

#include "platform/services/PlatformInfo.h"

namespace tunas {

bool PlatformChecker::IsAndroid() { return PlatformInfo::IsAndroid(); }
bool PlatformChecker::IsIOS() { return PlatformInfo::IsIos(); }
bool PlatformChecker::IsWindows() { return PlatformInfo::name() == "Windows"; }
bool PlatformChecker::isFlash() { return false; }
bool PlatformChecker::IsWindowsEditor() { return false; }
bool PlatformChecker::isWebPlayer() { return PlatformInfo::name() == "Emscripten"; }

}  // namespace tunas
