#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace tunas {

SdlWindow::~SdlWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindow::Open(const std::string& title, bool headless, int askedWidth, int askedHeight, std::string& error) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  WindowFit fit;
  if (askedWidth > 0 && askedHeight > 0) {
    fit = {askedWidth, askedHeight, false};
  } else if (!headless) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) fit = Screen::FitWindow(usable.w, usable.h);
  }
  if (fit.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, fit.width, fit.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  Log::Info("Window " + std::to_string(w) + " x " + std::to_string(h) + (fit.fullScreen ? ", full screen" : ""));
  SDL_SetWindowMinimumSize(window_, 320, 180);
  // Headless frames are read back, not shown: waiting for a display's refresh would only slow them.
  Uint32 vsync = headless ? 0 : SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  rendererName_ = info.name ? info.name : "";

  screen_.width = [this] { return width(); };
  screen_.height = [this] { return height(); };
  screen_.fullScreen = [this] { return fullScreen(); };
  screen_.setFullScreen = [this](bool on) { SetFullScreen(on); };
  screen_.setResolution = [this](int w, int h, bool full) { SetResolution(w, h, full); };
  screen_.currentResolution = [this] { return currentResolution(); };
  return true;
}

int SdlWindow::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlWindow::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

bool SdlWindow::fullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlWindow::SetFullScreen(bool on) {
  if (on == fullScreen()) return;
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::SetResolution(int width, int height, bool full) {
  if (full) {
    SetFullScreen(true);
    return;
  }
  SetFullScreen(false);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w != width || h != height) SDL_SetWindowSize(window_, width, height);
}

Resolution SdlWindow::currentResolution() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return Resolution{width(), height(), 0};
  return Resolution{mode.w, mode.h, mode.refresh_rate};
}

float SdlWindow::pixelScaleX() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w > 0 ? static_cast<float>(width()) / static_cast<float>(w) : 1.f;
}

float SdlWindow::pixelScaleY() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h > 0 ? static_cast<float>(height()) / static_cast<float>(h) : 1.f;
}

}  // namespace tunas
