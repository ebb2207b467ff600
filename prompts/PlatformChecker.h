// Which player the game runs in, for scene events that differ by platform. There is no editor and no web or
// Flash player: those tests read false, except that a browser build (Emscripten) counts as the web player.
#pragma once

namespace tunas {

class PlatformChecker {
 public:
  static bool IsAndroid();
  static bool IsIOS();
  static bool IsWindows();
  static bool isFlash();
  static bool IsWindowsEditor();
  static bool isWebPlayer();
};

}  // namespace tunas
