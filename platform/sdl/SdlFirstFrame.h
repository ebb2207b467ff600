// The first frame of the game's start, shown before its GL renderer is ready (making that takes
// longer than loading and rasterising the first scene): drawn by SDL's software renderer into
// pixels of the window's own format and put straight into the window (X's XPutImage), on the
// thread that draws, while the renderer is still made on its own. The renderer's first frame then
// draws the same picture over it. Nothing of it is kept once it is shown (SDL's own window surface
// would hold its buffer as long as the window lives). Where it cannot be shown (not X, a window
// of another size or pixel format), nothing is drawn and the caller waits for the renderer.
#pragma once
#include <functional>

struct SDL_Renderer;
struct SDL_Window;

namespace tunas {

class SdlFirstFrame {
 public:
  // Draws with `draw` (everything it draws done when it returns) at width x height pixels, which
  // must be the window's size, and shows it. False when nothing was shown.
  static bool Show(SDL_Window* window, int width, int height, const std::function<void(SDL_Renderer*)>& draw);
};

}  // namespace tunas
