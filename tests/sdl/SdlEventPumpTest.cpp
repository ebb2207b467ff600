// The event pump's translation, driven with real SDL events on the offscreen video driver: what a
// phone or a desktop sends must reach Input as the game reads it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/Screen.h"

namespace tunas {
namespace {

class SdlEventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(app.Open({.headless = true}, error)) << error;
    app.SetSaveHook([this] { ++saves; });
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
    Input::Reset();
    Input::BeginFrame();
  }
  void TearDown() override { Input::Reset(); }

  // One frame's events: pushed, then pumped as the frame loop does.
  void Frame(std::initializer_list<SDL_Event> events) {
    Input::BeginFrame();
    for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    app.PumpEvents();
  }

  static SDL_Event Key(SDL_Keycode sym, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  }
  static SDL_Event Button(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }

  SdlApp app;
  int saves = 0;
};

TEST_F(SdlEventPumpTest, EscapeAndTheAndroidBackKeyBothReadAsBack) {
  for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    Frame({Key(sym, true)});
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape)) << sym;
    Frame({Key(sym, false)});
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape)) << sym;
    EXPECT_FALSE(Input::GetKey(Key::Escape)) << sym;
  }
}

TEST_F(SdlEventPumpTest, FingersArePlacedInDrawablePixelsAndTheirMouseCopiesAreDropped) {
  const float w = static_cast<float>(app.window().width()), h = static_cast<float>(app.window().height());
  // SDL sends a finger and, by default, a mouse copy of it: only the finger may count.
  Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Button(true, 9, 9, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 7);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(t.position.x, 0.5f * w);
  EXPECT_FLOAT_EQ(t.position.y, 0.25f * h);
  // The primary pointer follows the finger (mouse simulation), not the copy's position.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 0.5f * w);

  Frame({Finger(SDL_FINGERUP, 7, 1.0f, 1.0f), Button(false, 9, 9, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, w);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  // A real mouse press is the pointer.
  Frame({Button(true, 100, 50)});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100 * app.window().pixelScaleX());
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 50 * app.window().pixelScaleY());
}

TEST_F(SdlEventPumpTest, LosingTheFocusReleasesWhatWasHeld) {
  Frame({Key(SDLK_SPACE, true), Button(true, 10, 10)});
  ASSERT_TRUE(Input::GetKey(Key::Space));
  ASSERT_TRUE(Input::GetMouseButton(0));
  Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_FALSE(Input::GetKey(Key::Space));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlEventPumpTest, F11AndAltEnterSwitchFullScreenAndAreNotKeysOfTheGame) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
  };
  for (Case c : {Case{SDLK_F11, KMOD_NONE}, Case{SDLK_RETURN, KMOD_LALT}}) {
    const bool before = app.window().fullScreen();
    Frame({Key(c.sym, true, c.mod)});
    EXPECT_EQ(app.window().fullScreen(), !before) << c.sym;
    EXPECT_FALSE(Input::GetKeyDown(Key::F11)) << c.sym;
    EXPECT_FALSE(Input::GetKeyDown(Key::Return)) << c.sym;
    Frame({Key(c.sym, false, c.mod)});
    EXPECT_EQ(app.window().fullScreen(), !before) << c.sym;
  }
  // Enter alone is a key of the game.
  Frame({Key(SDLK_RETURN, true)});
  EXPECT_TRUE(Input::GetKeyDown(Key::Return));
}

TEST_F(SdlEventPumpTest, GoingToTheBackgroundSavesAsTheEventIsPostedAndComingBackResumes) {
  Frame({Key(SDLK_SPACE, true)});
  SDL_Event away{};
  away.type = SDL_APP_WILLENTERBACKGROUND;
  ASSERT_EQ(SDL_PushEvent(&away), 1);
  EXPECT_EQ(saves, 1);  // before any frame pumps it: the system may stop the process first
  app.PumpEvents();
  EXPECT_TRUE(app.inBackground());
  EXPECT_FALSE(Input::GetKey(Key::Space));
  SDL_Event back{};
  back.type = SDL_APP_DIDENTERFOREGROUND;
  Frame({back});
  EXPECT_FALSE(app.inBackground());
}

// The size is kept between frames: a window resized by its user, or by the game, is seen at its
// new size by the screen and by drawing from the next look on.
TEST_F(SdlEventPumpTest, AResizedWindowIsSeenAtItsNewSize) {
  ASSERT_EQ(Screen::width(), 1280);
  ASSERT_EQ(app.graphics().height(), 720);
  SDL_SetWindowSize(app.window().window(), 800, 600);
  app.PumpEvents();
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
  EXPECT_EQ(app.graphics().width(), 800);
  EXPECT_EQ(app.graphics().height(), 600);
  Screen::SetResolution(1024, 768, false);
  EXPECT_EQ(Screen::width(), 1024);
  EXPECT_EQ(app.graphics().height(), 768);
}

}  // namespace
}  // namespace tunas
