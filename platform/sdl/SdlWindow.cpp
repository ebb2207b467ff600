/*
 * Opens a window and its SDL renderer on the calling thread or, where kRendererAside allows it,
 * leaves the renderer (on X11 the window too) to a second thread running MakeAside. While maker_
 * is set that thread may still be writing members, so accessors such as renderer() join it through
 * Await before reading them. width() and height() answer with the pending size instead, and
 * shownWindow() waits for the window alone. Once the thread is joined, the drawable size is cached
 * until Watch or a change of mode marks it stale.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace tunas {

namespace {

#if defined(__linux__) && !defined(__ANDROID__) && SDL_VERSION_ATLEAST(2, 26, 0)
constexpr bool kRendererAside = true;  // a GL context made on one thread may be used on another
#else
constexpr bool kRendererAside = false;
#endif

}  // namespace

// The order matters: the watch holds a pointer to this object, so it goes first, and the maker
// thread must be joined before the window and renderer it writes are destroyed. The renderer goes
// before the window it draws into.
SdlWindow::~SdlWindow() {
  if (watching_) SDL_DelEventWatch(&SdlWindow::Watch, this);
  Await();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindow::Open(const std::string& title, bool headless, int askedWidth, int askedHeight, std::string& error,
                     bool rendererAside) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  WindowFit fit;
  // Both must be positive to count: 800 x 0 is fitted to the display just as 0 x 0 is. A headless
  // window with no size asked for, or a display whose bounds cannot be read, keeps WindowFit's
  // defaults.
  if (askedWidth > 0 && askedHeight > 0) {
    fit = {askedWidth, askedHeight, false};
  } else if (!headless) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) fit = Screen::FitWindow(usable.w, usable.h);
  }
  if (fit.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Headless frames are read back, not shown: waiting for a display's refresh would only slow them.
  const bool vsync = !headless;
  vsyncAsked_ = vsync;
  SDL_AddEventWatch(&SdlWindow::Watch, this);
  watching_ = true;
  // These callbacks capture this, so the backend works only as long as this object lives at the
  // same address.
  screen_.width = [this] { return width(); };
  screen_.height = [this] { return height(); };
  screen_.fullScreen = [this] { return fullScreen(); };
  screen_.setFullScreen = [this](bool on) { SetFullScreen(on); };
  screen_.setResolution = [this](int w, int h, bool full) { SetResolution(w, h, full); };
  screen_.currentResolution = [this] { return currentResolution(); };
  if (rendererAside && kRendererAside && !headless && OnX11()) {
    // A GL renderer on a window made without GL would make the window again (a new X window, the
    // old one's picture gone): the window is made for GL at once, on the renderer's thread, since
    // loading the GL driver is most of the wait. Until it is up its size is the one asked for.
    SDL_DisplayMode desktop{};
    if (fit.fullScreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) fit = {desktop.w, desktop.h, true};
    // Set before the thread starts, since MakeAside reads these, title_ and asideFlags_ without a
    // lock.
    pendingWidth_ = fit.width;
    pendingHeight_ = fit.height;
    title_ = title;
    asideFlags_ = flags | (WantsGl() ? SDL_WINDOW_OPENGL : 0);
    windowMade_ = SDL_CreateSemaphore(0);
    if (windowMade_) maker_ = SDL_CreateThread(&SdlWindow::MakeAside, "renderer", this);
    if (maker_) return true;
    // No thread was started, so nobody would post the semaphore: left in place, it would make
    // shownWindow() wait for ever. Opening then goes on below, on this thread.
    if (windowMade_) SDL_DestroySemaphore(windowMade_);
    windowMade_ = nullptr;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, fit.width, fit.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  WindowMade();
  // Here the window already exists, so MakeAside only adds the renderer and windowMade_ stays
  // null. The pending size is read in pixels, which on a high-density display can exceed the size
  // asked for.
  if (rendererAside && kRendererAside) {
#if SDL_VERSION_ATLEAST(2, 26, 0)
    SDL_GetWindowSizeInPixels(window_, &pendingWidth_, &pendingHeight_);
#endif
    maker_ = SDL_CreateThread(&SdlWindow::MakeAside, "renderer", this);  // without a thread, made here
  }
  if (!maker_ && !MakeRenderer(vsync)) {
    error = rendererError_;
    return false;
  }
  return true;
}

bool SdlWindow::OnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && !std::strcmp(driver, "x11");
}

// An unset or empty hint counts as GL; another driver's name, such as "software", gives a window
// without the GL flag.
bool SdlWindow::WantsGl() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return !driver || !*driver || !std::strcmp(driver, "opengl");
}

// Thread body. It reads and writes the members directly, because an accessor that calls Await
// would have this thread wait for itself. The return value is always 0: success or failure is told
// by window_, renderer_ and rendererError_.
int SdlWindow::MakeAside(void* self) {
  auto* w = static_cast<SdlWindow*>(self);
  if (!w->window_) {
    const char* title = w->title_.c_str();
    w->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w->pendingWidth_, w->pendingHeight_,
                                  w->asideFlags_);
    // Without a GL driver, a window for the software renderer.
    if (!w->window_ && (w->asideFlags_ & SDL_WINDOW_OPENGL))
      w->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w->pendingWidth_,
                                    w->pendingHeight_, w->asideFlags_ & ~SDL_WINDOW_OPENGL);
    if (!w->window_) w->rendererError_ = std::string("cannot open a window: ") + SDL_GetError();
    // Posted on failure too, so that a caller in shownWindow() wakes and gets null. The error text
    // is written before the post.
    SDL_SemPost(w->windowMade_);
    if (!w->window_) return 0;
  }
  w->MakeRenderer(w->vsyncAsked_);
  // Let go of the GL context, so that the thread that draws can take it.
  if (SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(w->window_, nullptr);
  return 0;
}

void SdlWindow::WindowMade() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  Log::Info("Window " + std::to_string(w) + " x " + std::to_string(h) +
            ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) ? ", full screen" : ""));
  SDL_SetWindowMinimumSize(window_, 320, 180);
}

// The semaphore is posted once, so windowSeen_ keeps a second call from waiting for a post that
// never comes. After Await the semaphore is gone and window_ is returned directly.
SDL_Window* SdlWindow::shownWindow() const {
  if (windowMade_ && !windowSeen_) {
    SDL_SemWait(windowMade_);
    windowSeen_ = true;
  }
  return window_;
}

// Tries accelerated, then software, then software without vsync, for a driver that refuses the
// flag. Only when all three fail is rendererError_ set.
bool SdlWindow::MakeRenderer(bool vsync) {
  Uint32 onVsync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | onVsync);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | onVsync);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    rendererError_ = std::string("cannot make a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  madeTicks_ = SDL_GetPerformanceCounter();
  // Taken from the renderer itself, since a fallback may differ from what was asked.
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  rendererName_ = info.name ? info.name : "";
  return true;
}

// Joins the maker thread once; later calls return at the first test. The join also makes that
// thread's writes visible here. It changes maker_ without a lock, so calls belong on the one
// thread that owns the window.
void SdlWindow::Await() const {
  if (!maker_) return;
  awaitedTicks_ = SDL_GetPerformanceCounter();
  SDL_WaitThread(maker_, nullptr);
  maker_ = nullptr;
  if (!windowMade_) return;
  SDL_DestroySemaphore(windowMade_);
  windowMade_ = nullptr;
  // Put off until the join when the window was made aside, so that the log line and minimum size
  // come from the calling thread.
  if (window_) WindowMade();
}

bool SdlWindow::AwaitRenderer(std::string& error) const {
  Await();
  if (!window_ || !renderer_) error = rendererError_;
  return renderer_ != nullptr;
}

SDL_Window* SdlWindow::window() const {
  Await();
  return window_;
}

SDL_Renderer* SdlWindow::renderer() const {
  Await();
  return renderer_;
}

bool SdlWindow::vsync() const {
  Await();
  return vsync_;
}

bool SdlWindow::accelerated() const {
  Await();
  return accelerated_;
}

const std::string& SdlWindow::rendererName() const {
  Await();
  return rendererName_;
}

// Runs as an event is posted, before any later event is read from the queue.
int SdlWindow::Watch(void* self, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT || event->type == SDL_RENDER_TARGETS_RESET ||
      event->type == SDL_RENDER_DEVICE_RESET)
    static_cast<SdlWindow*>(self)->sizeKept_.store(false, std::memory_order_relaxed);
  return 0;
}

void SdlWindow::KeepSize() const {
  // Marked kept before it is read: an event posted meanwhile has it read again.
  sizeKept_.store(true, std::memory_order_relaxed);
  SDL_GetRendererOutputSize(renderer_, &keptWidth_, &keptHeight_);
}

// Never waits for the maker, so a first frame can be laid out while the renderer is being made.
int SdlWindow::width() const {
  if (maker_) return pendingWidth_;
  if (!sizeKept_.load(std::memory_order_relaxed)) KeepSize();
  return keptWidth_;
}

int SdlWindow::height() const {
  if (maker_) return pendingHeight_;
  if (!sizeKept_.load(std::memory_order_relaxed)) KeepSize();
  return keptHeight_;
}

bool SdlWindow::fullScreen() const {
  Await();
  // SDL's desktop full-screen flag contains this bit, so both kinds of full screen count.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlWindow::SetFullScreen(bool on) {
  Await();
  if (on == fullScreen()) return;
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  sizeKept_.store(false, std::memory_order_relaxed);
}

// With full set, width and height are ignored. Otherwise full screen is left first, so that the
// new size applies to the ordinary window.
void SdlWindow::SetResolution(int width, int height, bool full) {
  if (full) {
    SetFullScreen(true);
    return;
  }
  SetFullScreen(false);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w != width || h != height) SDL_SetWindowSize(window_, width, height);
  sizeKept_.store(false, std::memory_order_relaxed);
}

// A window whose display is unknown is taken to be on display 0. If the mode cannot be read, the
// drawable size stands in, with a refresh rate of 0.
Resolution SdlWindow::currentResolution() const {
  Await();
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return Resolution{width(), height(), 0};
  return Resolution{mode.w, mode.h, mode.refresh_rate};
}

// A drawable 2560 pixels wide in a window of 1280 points gives 2; a window of no width gives 1
// rather than a division by zero.
float SdlWindow::pixelScaleX() const {
  Await();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w > 0 ? static_cast<float>(width()) / static_cast<float>(w) : 1.f;
}

float SdlWindow::pixelScaleY() const {
  Await();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h > 0 ? static_cast<float>(height()) / static_cast<float>(h) : 1.f;
}

}  // namespace tunas
