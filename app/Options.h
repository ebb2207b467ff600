// The command line of `tunas`. Every option is optional; a bad one is refused with one line that
// says what was wrong, and the program exits with status 2.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tunas {

class Options {
 public:
  bool headless = false;
  bool help = false;
  bool version = false;
  std::string dataDir;        // empty: the user's data folder
  std::optional<std::uint32_t> seed;
  std::string scene;          // empty: build index 0
  std::string script;
  double monkeySeconds = 0;   // > 0: play at random for this long (--monkey), then exit
  std::string screenshotDir;  // empty: the current folder
  std::string contentDir;     // empty: found from the executable
  std::string assetDir;       // empty: found from the executable
  int windowWidth = 0;        // 0: the window fits the display (1280 x 720 headless)
  int windowHeight = 0;

  // Reads the arguments after the program name; false with one line in `error`.
  bool Parse(const std::vector<std::string>& args, std::string& error);
  bool Parse(int argc, char** argv, std::string& error);
  static std::string Usage();
  // The manual page (roff, section 6), from the same table as Usage.
  static std::string ManPage(const std::string& version, const std::string& scriptCommands);
};

}  // namespace tunas
