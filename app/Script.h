// An automation script, parsed and checked before anything runs. One command a line; a line whose
// first word starts with `#` is a comment (elsewhere `#` is text: colours read "#ff8800ff").
// Words are separated by blanks; a word with blanks goes in double quotes (\" and \\ inside).
// A command's final TEXT, NAME, PATH or VALUE takes the rest of the line as it stands, unless it
// is one quoted word, which is then unquoted ("" is the empty text).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"

namespace tunas {

struct ScriptCommand {
  int line = 0;
  std::string name;                // "tap", "expect-scene", ...
  std::vector<std::string> words;  // its arguments, unquoted
};

class Script {
 public:
  // False with "script line N: ..." in error for an unknown command or bad arguments.
  static bool Parse(std::string_view text, Script& out, std::string& error);
  static bool Load(const std::string& file, Script& out, std::string& error);

  const std::vector<ScriptCommand>& commands() const { return commands_; }
  // The automation's key names: escape (and back), enter, backspace, delete, left, right, ...
  static bool KeyNamed(std::string_view name, Key& out);
  static std::string KeyNames();
  // Every command and its arguments, one a line, for --help and messages.
  static std::string CommandList();

 private:
  std::vector<ScriptCommand> commands_;
};

}  // namespace tunas
