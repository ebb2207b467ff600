// SDL_mixer, opened by the game rather than by the program loader. With its codecs and MIDI
// synthesiser it brings about a dozen shared libraries, some 5 ms of loading and binding before
// `main` that the first frame does not need: they load on a thread of their own once it is shown.
// Where the platform has no such loading (the browser, phones) the mixer is linked in.
#pragma once
#include <string>

namespace tunas {

class MixerLibrary {
 public:
  // Starts opening the library aside; harmless when it is already open or being opened.
  static void LoadAhead();
  // Whether what LoadAhead started has finished (well or not): Load then returns at once.
  static bool Loaded();
  // Waits for it; false, saying why, when it cannot be opened or lacks a function the game calls.
  static bool Load(std::string& error);
};

}  // namespace tunas
