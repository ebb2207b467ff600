// The `tunas` program once its options are read: finds the content, opens SDL (a window, or the
// offscreen driver headless), the store and the engine, loads the first scene and runs the frame
// loop until the game quits, an automation script ends, or the script fails.
//
// Exit status: 0 when the game quits (or the script ends), 1 when it cannot start (no display,
// no content, a first scene that does not load), 2 when the script is bad or an expectation fails.
#pragma once
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/Script.h"

namespace tunas {

class Engine;
class ScriptRunner;
class SdlApp;

class Game {
 public:
  explicit Game(Options options) : options_(std::move(options)) {}
  int Run();

  // Where the content (scenes, art) and the generated assets are: --content-dir, else a
  // `content` folder beside the program (an installed game), else the source tree it was built
  // from; the assets beside the program (the build tree, an installed game), else the build's.
  struct Folders {
    std::string content;
    std::string assets;
  };
  static bool FindFolders(const Options& options, const std::string& programDir, Folders& out, std::string& error);

 private:
  void OpenStore(SdlApp& app);
  int Play(SdlApp& app, const Folders& folders, std::optional<Script> script);
  int Loop(SdlApp& app, Engine& engine, ScriptRunner* script);

  Options options_;
};

}  // namespace tunas
