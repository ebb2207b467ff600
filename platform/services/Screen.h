// The screen: its size in pixels, full-screen mode, setting a resolution, the display's current
// mode. The window backend installs its table; without one (tests) the screen is a plain record
// of 1280 x 720 that SetResolution changes, so code that adapts to the screen can be tested.
#pragma once
#include <functional>

namespace tunas {

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;  // Hz; 0 when unknown
};

// The size a game window opens at on a display.
struct WindowFit {
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
};

class Screen {
 public:
  static constexpr int kSmallDisplayWidth = 1024;
  static constexpr int kSmallDisplayHeight = 600;
  // For a display whose usable area (without panels and docks) is this size: on a small one (a
  // phone's, a netbook's, an 800 x 600 monitor) the whole screen; otherwise the largest 16:9 that
  // fits in nine tenths of it, leaving room for the window's title bar. An unknown size gives
  // 1280 x 720.
  static WindowFit FitWindow(int usableWidth, int usableHeight);

  struct Backend {
    std::function<int()> width;
    std::function<int()> height;
    std::function<bool()> fullScreen;
    std::function<void(bool)> setFullScreen;
    std::function<void(int, int, bool)> setResolution;
    std::function<Resolution()> currentResolution;  // the display's mode
  };

  static int width();
  static int height();
  static bool fullScreen();
  static void SetFullScreen(bool on);
  static void SetResolution(int width, int height, bool fullScreen);
  static Resolution currentResolution();

  // nullptr puts the built-in record back (at 1280 x 720, windowed).
  static void Install(const Backend* backend);
};

}  // namespace tunas
