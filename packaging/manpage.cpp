// Prints the manual page of `tunas` (roff, section 6) from the program's own option and script
// command tables, so that the page never tells of options the program does not have.
// Usage: tunas_manpage > tunas.6
#include <cstdio>

#include "app/Options.h"
#include "app/Script.h"

int main() {
  std::fputs(tunas::Options::ManPage(TUNAS_VERSION, tunas::Script::CommandList()).c_str(), stdout);
  return 0;
}
