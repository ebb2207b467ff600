// The game's window and its renderer: resizable, opened to fit the display (Screen::FitWindow) or
// at the size asked for, vsync, the accelerated renderer where there is one and the software
// renderer otherwise. Headless, the same window lives on SDL's offscreen driver, 1280 x 720 unless
// asked otherwise. It is also the Screen's backend (size, full-screen mode).
#pragma once
#include <string>

#include "platform/services/Screen.h"

struct SDL_Window;
struct SDL_Renderer;

namespace tunas {

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // SDL's video must be initialised. False, with the reason, when no window can be made.
  // A width or height of 0 fits the window to the display.
  bool Open(const std::string& title, bool headless, int askedWidth, int askedHeight, std::string& error);

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool vsync() const { return vsync_; }
  bool accelerated() const { return accelerated_; }
  const std::string& rendererName() const { return rendererName_; }

  int width() const;  // drawable pixels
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
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  bool accelerated_ = false;
  std::string rendererName_;
  Screen::Backend screen_;
};

}  // namespace tunas
