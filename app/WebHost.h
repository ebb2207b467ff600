// The browser's host of the game (built only for the web). The page's script mounts the data folder
// on the browser's persistent storage before main runs; here the game runs its frames from the
// browser's frame callback, keeps the store with a rollback journal (browser storage has no shared
// memory) and has the page copy the data folder to storage after every durable write. The first
// frame is drawn, then the game waits for the first touch, the gesture a browser needs before it
// plays sound, so that the greeting is heard on time. The page calls back through the functions
// below.
#pragma once
#include "app/Options.h"

namespace tunas {

class WebHost {
 public:
  // Returns at once; the page goes on running the frames. Gives the exit status only when the
  // game cannot start.
  static int Run(Options options);
};

}  // namespace tunas

extern "C" {
// The first touch: the page has unlocked the sound; the game starts moving.
void tunas_web_start();
// The browser's back gesture, read by the game as its back key.
void tunas_web_back();
// What the page and its tests may ask of the running game, as text: "scene" (the active scene),
// "frames" (the frames run since the last such question, their mean and longest time in ms),
// "pref:KEY" (an integer in the store), "active:/Path" ("true" or "false"), "at:/Path" or "where:Type.member == VALUE" (the centre of
// that object in canvas pixels, "x y"). "error: ..." when it cannot be answered.
const char* tunas_web_probe(const char* question);
}
