// The running program: quitting, whether the game is actually playing, and whether the child can see
// it (the window has the focus and is neither minimised nor in the background).
#pragma once

namespace tunas {

class Application {
 public:
  static void Quit();
  static bool quitRequested();
  static bool isPlaying();
  static bool hasFocus();
  static void SetFocus(bool focused);  // fed by the platform's window events, or by automation

 private:
  friend class Engine;
  static void SetPlaying(bool playing);
  static void ClearQuit();
};

}  // namespace tunas
