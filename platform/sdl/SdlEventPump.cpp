/*
 * Turns SDL's events into calls on Input, Application and the window. Pump empties the queue, and
 * SetBackground gathers the several ways of leaving the screen into one state that acts on changes
 * alone. Saving also hangs on an event watch, which SDL calls before Pump gets to the event, so
 * one departure can run the save hook twice.
 */
#include "platform/sdl/SdlEventPump.h"

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/sdl/SdlWindow.h"

namespace tunas {
namespace {

// Key::Count stands for a key not listed here; Pump passes it on like the others.
Key KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_F11: return Key::F11;
    default: return Key::Count;
  }
}

}  // namespace

// SDL keeps this pointer until the destructor removes the watch with the same pair of arguments.
// The window is held by reference and must outlive the pump.
SdlEventPump::SdlEventPump(SdlWindow& window) : window_(window) { SDL_AddEventWatch(&SdlEventPump::Watch, this); }

SdlEventPump::~SdlEventPump() { SDL_DelEventWatch(&SdlEventPump::Watch, this); }

// Runs as the event is posted: on a phone the process may be stopped before the next frame.
int SdlEventPump::Watch(void* self, SDL_Event* event) {
  if (event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_TERMINATING)
    static_cast<SdlEventPump*>(self)->Save();
  // SDL ignores what a watch returns, so the event still reaches Pump.
  return 0;
}

void SdlEventPump::Save() {
  if (save_) save_();
}

void SdlEventPump::SetBackground(bool background) {
  // One departure can bring several events, such as hidden and then minimised; the first one does
  // the work and the rest end here.
  if (background == inBackground_) return;
  inBackground_ = background;
  Application::SetFocus(!background);
  if (background) Save();
  Input::Reset();  // what was held when the game went away is not held when it comes back
  if (background_) background_(background);
}

void SdlEventPump::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quitSeen_ = true;
        Save();
        Application::Quit();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        // Repeats are left out, or holding the key would keep switching the mode. The press ends
        // here, so Input does not see Alt+Return as a Return.
        if (down && !e.key.repeat &&
            (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
          window_.ToggleFullScreen();
          break;
        }
        if (e.key.repeat) break;
        Input::FeedKey(KeyOf(e.key.keysym.sym), down);
        break;
      }
      case SDL_APP_LOWMEMORY:
        if (lowMemory_) lowMemory_();
        break;
      case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
      // Touches come as finger events; SDL's mouse copies of them would count twice.
      case SDL_MOUSEMOTION:
        // Mouse positions come in window units and are scaled to pixels: at a scale of 2, (100,
        // 50) becomes (200, 100).
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          Input::FeedPointerMove({e.motion.x * window_.pixelScaleX(), e.motion.y * window_.pixelScaleY()});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        Vector2 p{e.button.x * window_.pixelScaleX(), e.button.y * window_.pixelScaleY()};
        e.type == SDL_MOUSEBUTTONDOWN ? Input::FeedPointerDown(p) : Input::FeedPointerUp(p);
        break;
      }
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // A flipped wheel reports its movement with the opposite sign; multiplying by -1 turns
        // -1.5 back into 1.5.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        Input::FeedWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions run from 0 to 1 across the window, so 0.25 on a width of 1280 gives
        // 320.
        Vector2 p{e.tfinger.x * static_cast<float>(window_.width()), e.tfinger.y * static_cast<float>(window_.height())};
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        Input::FeedTouch(static_cast<std::int64_t>(e.tfinger.fingerId), p, phase);
        break;
      }
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND: SetBackground(true); break;
      case SDL_APP_DIDENTERFOREGROUND: SetBackground(false); break;
      // Losing the focus alone resets the input and tells Application, but neither saves nor calls
      // the background hook; hiding or minimising does both through SetBackground.
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          // Keys and buttons released while another window had the focus would stay held.
          case SDL_WINDOWEVENT_FOCUS_LOST:
            Input::Reset();
            Application::SetFocus(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocus(true); break;
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_MINIMIZED: SetBackground(true); break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED: SetBackground(false); break;
          default: break;
        }
        break;
      default: break;
    }
  }
}

}  // namespace tunas
