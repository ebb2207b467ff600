// tunas: the game. `tunas --help` lists the options and the automation's commands.
#include <SDL_main.h>

#include <cstdio>

#include "app/Game.h"
#include "app/Options.h"
#include "app/Script.h"
#ifdef __EMSCRIPTEN__
#include "app/WebHost.h"
#endif

int main(int argc, char** argv) {
  tunas::Options options;
  std::string error;
  if (!options.Parse(argc, argv, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (options.version) {
    std::printf("tunas %s\n", TUNAS_VERSION);
    return 0;
  }
  if (options.help) {
    std::printf("%s\nscript commands (one a line, # starts a comment line):\n%s", tunas::Options::Usage().c_str(),
                tunas::Script::CommandList().c_str());
    return 0;
  }
#ifdef __EMSCRIPTEN__
  return tunas::WebHost::Run(std::move(options));  // the browser runs the frames
#else
  return tunas::Game(std::move(options)).Run();
#endif
}
