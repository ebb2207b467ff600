// The SDL side of the program: SDL and its libraries, the window, the Graphics and Screen it
// installs, the event pump, presenting and screenshots. `tunas`, the benchmarks and the SDL
// tests use it; nothing outside platform/sdl sees SDL itself.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace tunas {

class DeferredAudio;
class SdlAudio;
class SdlCapture;
class SdlEventPump;
class SdlGraphics;
class SdlWindow;

class SdlApp {
 public:
  struct Options {
    bool headless = false;  // SDL's offscreen video and dummy audio drivers, no vsync
    std::string title = "Tunas";
    bool sound = true;  // the mixer; headless runs always keep the silent backend, whose record tests read
    // The mixer opens once the first frame is shown, its libraries loaded aside meanwhile (a
    // plain program opens it with the window); the sounds asked for till then are kept and played.
    bool soundAfterFirstFrame = false;
    int width = 0, height = 0;  // the window's size; 0: fitted to the display (1280 x 720 headless)
    // Called once SDL's services are up (the shipped files readable through them), before its
    // video starts and the window and its renderer open, the slowest steps of the start: work
    // for other threads can begin here.
    std::function<void()> beforeVideo = nullptr;
    // The renderer is made on a thread of its own where the platform allows (SdlWindow), while
    // the caller opens its store and lays out and rasterises its first scene; AwaitRenderer then
    // says whether one could be made. Otherwise Open waits for it.
    bool rendererAside = false;
  };

  SdlApp();
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // False, with one line saying why, when there is no display (and not headless) or no window.
  bool Open(const Options& options, std::string& error);
  bool AwaitRenderer(std::string& error);
  bool headless() const { return headless_; }

  void SetSaveHook(std::function<void()> save);
  // Hidden, minimised or switched away from: the host runs no game frames and the sound is held.
  bool inBackground() const;
  // A back key from the host (a browser's back gesture), read by the next frame as Escape.
  static void PushBackKey();
  void PumpEvents();
  // Before the first frame of a scene: its pictures rasterised at once on every core.
  void PrepareFrame();
  void Present();  // headless, waits for the frames drawn so far every kFramesInFlight frames
  // While the renderer is still being made: the prepared first frame drawn in software and put
  // into the window (SdlFirstFrame), to be seen before the renderer's own first frame draws it
  // again. False, with nothing drawn, where it cannot be (headless, not X, no renderer pending).
  bool PresentAside();
  // Draws the current state of the scenes now and writes it to a PNG file.
  bool Screenshot(const std::string& path, std::string& error);

  SdlGraphics& graphics() { return *graphics_; }
  SdlWindow& window() { return *window_; }
  std::string Describe() const;  // video and audio drivers and renderer, for the start-up log line

  static double Seconds();  // a monotonic clock
  // On Seconds()'s clock: when the renderer was made, and when the caller first had to wait for
  // it (0 when it never had to).
  double rendererMadeAt() const;
  double rendererAwaitedAt() const;
  double soundOpenedAt() const { return soundOpenedAt_; }  // 0 until the mixer is open
  static std::string BasePath();  // the executable's folder, with a trailing separator
  static std::string PrefPath(const std::string& org, const std::string& app);

 private:
  static constexpr int kFramesInFlight = 3;
  void OpenSound();
  bool headless_ = false;
  int framesInFlight_ = 0;  // presented offscreen since the last wait
  double firstShownAt_ = 0;
  double soundOpenedAt_ = 0;
  bool sdlUp_ = false;
  bool servicesUp_ = false;
  bool ttfUp_ = false;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlGraphics> graphics_;
  std::unique_ptr<SdlEventPump> pump_;
  std::unique_ptr<SdlAudio> audio_;  // null while the silent backend plays
  std::unique_ptr<DeferredAudio> deferred_;  // the sounds kept while the mixer opens
  std::unique_ptr<SdlCapture> capture_;  // null headless: no microphone
};

}  // namespace tunas
