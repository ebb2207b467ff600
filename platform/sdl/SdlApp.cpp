#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#if defined(__linux__) && !defined(__ANDROID__)
#include <unistd.h>
#endif

#include "platform/audio/AudioBackend.h"
#include "platform/audio/DeferredAudio.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlCapture.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlFirstFrame.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SdlServices.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/Screen.h"
#include "platform/world/Graphics.h"
#include "platform/world/RenderPass.h"

namespace tunas {

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// X's input method reads the locale's compose table (thousands of lines, some 15 ms of the start)
// at every start, unless it may keep the table compiled in a cache folder, which it never makes
// itself: the game offers one of its own when the user has named none. libX11 keeps no such cache
// for root. Said before any thread of the game runs, as the environment must be.
void OfferComposeCache() {
  if (std::getenv("XCOMPOSECACHE") || geteuid() == 0) return;
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path dir;
  if (cache && *cache == '/')
    dir = cache;
  else if (home && *home == '/')
    dir = std::filesystem::path(home) / ".cache";
  else
    return;
  dir /= "tunas/compose";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!ec) setenv("XCOMPOSECACHE", dir.c_str(), 0);
}
#else
void OfferComposeCache() {}
#endif

}  // namespace

SdlApp::SdlApp() = default;

SdlApp::~SdlApp() {
  if (audio_ || deferred_) AudioBackend::Install(nullptr);
  audio_.reset();
  deferred_.reset();
  if (capture_) AudioCapture::Install(nullptr);
  capture_.reset();
  if (servicesUp_) SdlServices::Uninstall();
  Input::SetTextInputHooks(nullptr, nullptr);
  if (graphics_) Graphics::Install(nullptr);
  if (window_) Screen::Install(nullptr);
  pump_.reset();
  graphics_.reset();  // its textures and fonts before the renderer and TTF go
  window_.reset();
  if (ttfUp_) TTF_Quit();
  if (sdlUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlApp::Open(const Options& options, std::string& error) {
  headless_ = options.headless;
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (headless_) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
#if defined(__linux__) && !defined(__ANDROID__)
  // Said before SDL tries its drivers, so the one line is not buried under their own complaints.
  const char* forced = SDL_getenv("SDL_VIDEODRIVER");
  if (!headless_ && !forced && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); run with --headless to "
            "play without one";
    return false;
  }
#endif
  if (!headless_) OfferComposeCache();
  // Shipped files are read through SDL_RWops, which need no video: what reads them ahead runs
  // beside SDL's start (connecting to the display, its input methods), which keeps one core busy.
  SdlServices::Install(headless_);
  servicesUp_ = true;
  if (options.beforeVideo) options.beforeVideo();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = headless_ ? std::string("cannot start SDL's offscreen video: ") + SDL_GetError()
                      : "no display to open a window on (" + std::string(SDL_GetError()) +
                            "); run with --headless to play without one";
    return false;
  }
  sdlUp_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!headless_ && driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"))) {
    error = std::string("no display to open a window on (video driver '") + driver +
            "'); run with --headless to play without one";
    return false;
  }
  if (TTF_Init() != 0) {
    error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return false;
  }
  ttfUp_ = true;
  // Text input (and a phone's on-screen keyboard) only while an input field asks for it.
  SDL_StopTextInput();
  Input::SetTextInputHooks([] { SDL_StartTextInput(); }, [] { SDL_StopTextInput(); });
  window_ = std::make_unique<SdlWindow>();
  if (!window_->Open(options.title, headless_, options.width, options.height, error, options.rendererAside))
    return false;
  graphics_ = std::make_unique<SdlGraphics>(*window_);
  pump_ = std::make_unique<SdlEventPump>(*window_);
  pump_->SetBackgroundHook([](bool background) { AudioBackend::Get().Suspend(background); });
  // Every cached texture and decoded clip can be made again when it is next needed.
  pump_->SetLowMemoryHook([this] {
    graphics_->ClearCaches();
    if (audio_) audio_->ReleaseUnused();
  });
  Graphics::Install(graphics_.get());
  Screen::Install(&window_->screenBackend());
  if (!headless_ && options.sound) {
    if (options.soundAfterFirstFrame) {
      deferred_ = std::make_unique<DeferredAudio>();
      AudioBackend::Install(deferred_.get());
    } else {
      OpenSound();
    }
  }
  // The microphone is opened only while the family records a voice.
  if (!headless_) {
    capture_ = std::make_unique<SdlCapture>();
    AudioCapture::Install(capture_.get());
  }
  return true;
}

bool SdlApp::AwaitRenderer(std::string& error) { return window_->AwaitRenderer(error); }

void SdlApp::SetSaveHook(std::function<void()> save) { pump_->SetSaveHook(std::move(save)); }
void SdlApp::PumpEvents() {
  pump_->Pump();
  if (deferred_ && MixerLibrary::Loaded()) OpenSound();
  if (audio_) audio_->StartDecoded();
}

void SdlApp::OpenSound() {
  // A machine without sound still plays the game, silently.
  auto audio = std::make_unique<SdlAudio>();
  std::string why;
  if (audio->Open(why)) {
    if (deferred_) deferred_->HandTo(*audio);
    audio_ = std::move(audio);
    AudioBackend::Install(audio_.get());
    soundOpenedAt_ = Seconds();
    if (deferred_)
      Log::Info("Audio: " + audio_->Describe() + ", opened " +
                std::to_string(static_cast<long>((soundOpenedAt_ - firstShownAt_) * 1000 + 0.5)) +
                " ms after the first frame");
  } else {
    Log::Info("Audio: " + why + "; playing without sound");
    AudioBackend::Install(nullptr);
  }
  deferred_.reset();
}
bool SdlApp::inBackground() const { return pump_->inBackground(); }

void SdlApp::PushBackKey() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_AC_BACK;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
}
void SdlApp::PrepareFrame() {
  graphics_->Prepare([](Graphics& g) { RenderPass::Draw(g); });
}

void SdlApp::Present() {
  // Offscreen no display takes the frames, so nothing holds the loop back as a window's swap does:
  // the GL driver would queue frame after frame, with every texture they draw, as fast as the loop
  // makes them (over a gigabyte in long play on two cores). Waiting for every few frames keeps that
  // many in flight, as a swap chain does, while the driver still draws beside the loop.
  if (headless_ && ++framesInFlight_ >= kFramesInFlight) {
    graphics_->ReadPixel(0, 0);
    framesInFlight_ = 0;
  }
  graphics_->EndFrame();
  SDL_RenderPresent(window_->renderer());
  if (deferred_ && firstShownAt_ == 0) {
    firstShownAt_ = Seconds();
    MixerLibrary::LoadAhead();
  }
}

bool SdlApp::PresentAside() {
  if (headless_ || !window_->rendererPending()) return false;
  // Only a window made for GL is drawn into by the GL renderer as it is: it makes any other again.
  SDL_Window* shown = window_->shownWindow();
  if (!shown || !(SDL_GetWindowFlags(shown) & SDL_WINDOW_OPENGL)) return false;
  return SdlFirstFrame::Show(shown, window_->width(), window_->height(), [this](SDL_Renderer* software) {
    graphics_->DrawAside(software, [](Graphics& g) { RenderPass::Draw(g); });
  });
}

bool SdlApp::Screenshot(const std::string& path, std::string& error) {
  RenderPass::Draw(*graphics_);
  bool saved = graphics_->SavePng(path, error);
  graphics_->EndFrame();
  return saved;
}

std::string SdlApp::Describe() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return std::string("video ") + (driver ? driver : "?") + ", renderer " + window_->rendererName() +
         (window_->accelerated() ? "" : " (software)") + (window_->vsync() ? ", vsync" : "") + ", " +
         (audio_ ? audio_->Describe() : deferred_ ? "sound opening after the first frame" : "silent audio");
}

namespace {

double TicksToSeconds(Uint64 ticks) {
  static const Uint64 frequency = SDL_GetPerformanceFrequency();
  return static_cast<double>(ticks) / static_cast<double>(frequency);
}

}  // namespace

double SdlApp::Seconds() { return TicksToSeconds(SDL_GetPerformanceCounter()); }

double SdlApp::rendererMadeAt() const { return TicksToSeconds(window_->rendererMadeTicks()); }
double SdlApp::rendererAwaitedAt() const { return TicksToSeconds(window_->rendererAwaitedTicks()); }

std::string SdlApp::BasePath() {
  char* base = SDL_GetBasePath();
  std::string out = base ? base : "./";
  SDL_free(base);
  return out;
}

std::string SdlApp::PrefPath(const std::string& org, const std::string& app) {
  char* pref = SDL_GetPrefPath(org.c_str(), app.c_str());
  std::string out = pref ? pref : "";
  SDL_free(pref);
  return out;
}

}  // namespace tunas
