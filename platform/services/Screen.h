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

class Screen {
 public:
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
