// Installs the services that SDL provides: the platform's name, the PNG codec (SDL_image), the
// decoder of png: pictures, and, outside headless runs, the link opener (SDL_OpenURL), so that
// tests and automation never open a browser. SDL's video need not be started for any of them.
#pragma once

namespace tunas {

class SdlServices {
 public:
  static void Install(bool headless);
  static void Uninstall();
};

}  // namespace tunas
