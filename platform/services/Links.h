// Opening a link in the device's browser or store (the grown-ups' pages, rating the game). The SDL
// side installs the opener (SDL_OpenURL); without one (tests, --headless) nothing is opened, and
// the log says what would have been, so automation can check it.
#pragma once
#include <functional>
#include <string>

namespace tunas {

class Links {
 public:
  // True when the link was handed over; `error` names the reason when it was not.
  using Opener = std::function<bool(const std::string& url, std::string& error)>;

  // Logs "Links: open URL". False for a link without a scheme ("https:", "mailto:", "market:"),
  // for one with spaces or control characters, and when no opener is installed or it fails.
  static bool Open(const std::string& url);
  static void SetOpener(Opener opener);  // an empty opener takes it away
  static bool hasOpener();
};

}  // namespace tunas
