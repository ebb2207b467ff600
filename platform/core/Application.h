// The running program: quitting and whether the game is actually playing.
#pragma once

namespace tunas {

class Application {
 public:
  static void Quit();
  static bool quitRequested();
  static bool isPlaying();

 private:
  friend class Engine;
  static void SetPlaying(bool playing);
  static void ClearQuit();
};

}  // namespace tunas
