// The game's window and its renderer: resizable, opened to fit the display (Screen::FitWindow) or
// at the size asked for, vsync, the accelerated renderer where there is one and the software
// renderer otherwise. Headless, the same window lives on SDL's offscreen driver, 1280 x 720 unless
// asked otherwise. It is also the Screen's backend (size, full-screen mode).
// Making the renderer (starting the GL driver) is the slowest step of the game's start: asked to,
// a desktop window makes it on a thread of its own (on X the window too, made for GL at once),
// while the caller lays out and rasterises its first frame; whatever touches the window or the
// renderer waits for it first.
#pragma once
#include <atomic>
#include <string>

#include "platform/services/Screen.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;
struct SDL_Thread;
struct SDL_semaphore;

namespace tunas {

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // SDL's video must be initialised. False, with the reason, when no window can be made.
  // A width or height of 0 fits the window to the display. With `rendererAside`, the renderer
  // may still be in the making when this returns: AwaitRenderer says whether one could be made.
  bool Open(const std::string& title, bool headless, int askedWidth, int askedHeight, std::string& error,
            bool rendererAside = false);
  // Waits for a renderer made aside; false, with the reason, when none could be made.
  bool AwaitRenderer(std::string& error) const;
  bool rendererPending() const { return maker_ != nullptr; }
  // The window, once it is shown, while its renderer may still be in the making (null when none
  // could be made): only for what draws into it without a renderer, on this thread.
  SDL_Window* shownWindow() const;
  // SDL_GetPerformanceCounter() when the renderer was made (0 until then, or when none could be).
  unsigned long long rendererMadeTicks() const {
    Await();
    return madeTicks_;
  }
  // SDL_GetPerformanceCounter() when the caller first had to wait for a renderer still being
  // made (0 when it never had to).
  unsigned long long rendererAwaitedTicks() const { return awaitedTicks_; }

  SDL_Window* window() const;
  SDL_Renderer* renderer() const;  // null when none could be made
  bool vsync() const;
  bool accelerated() const;
  const std::string& rendererName() const;

  int width() const;  // drawable pixels (while the renderer is made, the window's size in pixels)
  int height() const;
  bool fullScreen() const;
  // Full screen takes the display's own mode (the desktop's resolution), so that nothing flickers.
  void SetFullScreen(bool on);
  void ToggleFullScreen() { SetFullScreen(!fullScreen()); }
  void SetResolution(int width, int height, bool fullScreen);
  Resolution currentResolution() const;
  // Window points (event coordinates) to drawable pixels, for high-density displays.
  float pixelScaleX() const;
  float pixelScaleY() const;

  const Screen::Backend& screenBackend() const { return screen_; }

 private:
  bool MakeRenderer(bool vsync);
  static int MakeAside(void* self);
  static bool OnX11();
  static bool WantsGl();  // the renderer asked for is GL's (none asked for: the accelerated one, GL on X)
  void WindowMade() const;
  void Await() const;
  void KeepSize() const;
  static int Watch(void* self, SDL_Event* event);

  // Written by the thread that makes them, read once it has been joined (the window, made there,
  // once windowMade_ has been posted).
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  bool accelerated_ = false;
  std::string rendererName_;
  std::string rendererError_;
  unsigned long long madeTicks_ = 0;
  mutable SDL_Thread* maker_ = nullptr;  // an SDL thread, which lets go of what SDL keeps for it
  mutable SDL_semaphore* windowMade_ = nullptr;  // while the window is made aside
  mutable bool windowSeen_ = false;
  std::string title_;
  unsigned asideFlags_ = 0;
  mutable unsigned long long awaitedTicks_ = 0;
  int pendingWidth_ = 0, pendingHeight_ = 0;  // pixels, while the renderer is made
  bool vsyncAsked_ = false;
  // The drawable size is asked for many times a frame (by every sprite and canvas): it is kept
  // until SDL posts a window or renderer event that may change it.
  mutable int keptWidth_ = 0, keptHeight_ = 0;
  mutable std::atomic<bool> sizeKept_{false};
  bool watching_ = false;
  Screen::Backend screen_;
};

}  // namespace tunas
