/*
 * Turns script text into a list of checked commands and refuses the text at the first line that
 * breaks a rule. Load reads a file and hands it to Parse, which cuts it into lines; ParseLine
 * splits a line into words, checks them against the Commands() table through CheckArg and appends
 * a ScriptCommand. That table also feeds Usage and CommandList, and kKeys feeds both KeyNamed and
 * KeyNames, so messages and help follow the grammar by themselves. Arguments are stored as text,
 * even those checked as numbers, so whoever carries out a command converts them again.
 */
#include "app/Script.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/core/DecimalText.h"

namespace tunas {
namespace {

// A script's longest wait and gesture, and the reach of its screen points: enough for any test,
// small enough that a typo (a wait of 2^31 s, a drag to x = 1e9) cannot stall the program.
constexpr double kMostSeconds = 3600;
// CheckArg spells both limits out in its messages as 3600 and 10000, so a change here must be
// repeated there.
constexpr double kFarthest = 10000;

// The form a word must have. A new kind needs its own case in CheckArg, or the return after the
// switch there accepts it unchecked.
enum class Arg {
  Word,      // any word
  Number,    // a finite number
  Point,     // a screen coordinate: a finite number of at most kFarthest either way
  Seconds,   // a finite number from 0 to kMostSeconds
  Bool,      // true | false
  Key,       // a key name the automation knows
  PrefType,  // int | float | text
  Member,    // Component.name
  Equals,    // the word "=="
};

// One argument of a command. `label` appears in usage lines and complaints.
struct ArgRule {
  Arg kind;
  const char* label;
  // Must be the last argument: ParseLine jumps to the end of the line after it, so a required one
  // behind it would be reported as missing.
  bool rest = false;      // takes the rest of the line
  bool optional = false;  // may be left out (only at the end)
};

// The order of `args` is the order of the words on the line and of the stored command's `words`.
struct CommandRule {
  const char* name;
  std::vector<ArgRule> args;
};

// Built on the first call and kept until the program ends, so the pointers FindCommand returns
// into it stay valid. Reordering the arguments of "set-pref" also affects ParseLine, which reads
// its type and value by index.
const std::vector<CommandRule>& Commands() {
  static const std::vector<CommandRule> list = {
      {"load", {{Arg::Word, "NAME", true}}},
      {"wait", {{Arg::Seconds, "SECONDS"}}},
      {"tap", {{Arg::Word, "PATH", true}}},
      {"tap-at", {{Arg::Point, "X"}, {Arg::Point, "Y"}}},
      {"tap-bound", {{Arg::Member, "Component.Operation"}}},
      {"tap-where", {{Arg::Member, "Component.field"}, {Arg::Equals, "=="}, {Arg::Word, "VALUE", true}}},
      {"press", {{Arg::Word, "PATH", true}}},
      {"release", {}},
      {"drag", {{Arg::Word, "PATH"}, {Arg::Word, "PATH"}, {Arg::Seconds, "SECONDS", false, true}}},
      {"drag-at",
       {{Arg::Point, "X1"}, {Arg::Point, "Y1"}, {Arg::Point, "X2"}, {Arg::Point, "Y2"},
        {Arg::Seconds, "SECONDS", false, true}}},
      {"key", {{Arg::Key, "NAME"}}},
      {"type", {{Arg::Word, "TEXT", true}}},
      {"screenshot", {{Arg::Word, "NAME"}}},
      {"expect-scene", {{Arg::Word, "NAME", true}}},
      {"expect-screen", {{Arg::Number, "WIDTH"}, {Arg::Number, "HEIGHT"}}},
      {"expect-log", {{Arg::Word, "TEXT", true}}},
      {"expect-no-log", {{Arg::Word, "TEXT", true}}},
      {"expect-pref", {{Arg::Word, "KEY"}, {Arg::Word, "VALUE", true}}},
      {"expect-sound", {{Arg::Word, "CLIP"}, {Arg::Number, "COUNT"}}},
      {"expect-field", {{Arg::Member, "Component.field"}, {Arg::Word, "VALUE", true}}},
      {"expect-field-at", {{Arg::Word, "PATH"}, {Arg::Member, "Component.field"}, {Arg::Word, "VALUE", true}}},
      {"expect-active", {{Arg::Word, "PATH"}, {Arg::Bool, "true|false"}}},
      {"expect-text", {{Arg::Word, "PATH"}, {Arg::Word, "TEXT", true}}},
      {"set-pref", {{Arg::Word, "KEY"}, {Arg::PrefType, "int|float|text"}, {Arg::Word, "VALUE", true}}},
      {"advance-clock", {{Arg::Number, "SECONDS"}}},
      {"focus", {{Arg::Bool, "true|false"}}},
      {"clock", {{Arg::Word, "YYYY-MM-DD HH:MM", true}}},
      {"microphone", {{Arg::Word, "speak|quiet|silent|none|refused|broken"}}},
      {"quit", {}},
  };
  return list;
}

// Matches the exact spelling, case included; null for an unknown name.
const CommandRule* FindCommand(std::string_view name) {
  for (const CommandRule& c : Commands())
    if (name == c.name) return &c;
  return nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

struct Keyed {
  const char* name;
  Key key;
};
// Several names may share a key, as "escape" and "back" do. KeyNames lists each of them, and
// KeyNamed takes the first entry whose name matches.
constexpr Keyed kKeys[] = {
    {"escape", Key::Escape}, {"back", Key::Escape},        {"enter", Key::Return}, {"return", Key::Return},
    {"backspace", Key::Backspace}, {"delete", Key::Delete}, {"left", Key::Left},    {"right", Key::Right},
    {"home", Key::Home},     {"end", Key::End},            {"tab", Key::Tab},      {"space", Key::Space},
    {"f11", Key::F11},
};

// Reads one word at `pos` (after blanks); a quoted word is unquoted. False with a reason.
bool ReadWord(std::string_view line, size_t& pos, std::string& out, std::string& error) {
  out.clear();
  // Needs `pos` inside the line; the callers rule out the end first. Only a leading quote is
  // special, so a"b is an ordinary word.
  if (line[pos] != '"') {
    while (pos < line.size() && !IsBlank(line[pos])) out += line[pos++];
    return true;
  }
  ++pos;
  while (pos < line.size() && line[pos] != '"') {
    // A backslash escapes only a quote or another backslash. "say \"hi\"" becomes say "hi", while
    // the backslash in "a\b" is kept.
    if (line[pos] == '\\' && pos + 1 < line.size() && (line[pos + 1] == '"' || line[pos + 1] == '\\')) ++pos;
    out += line[pos++];
  }
  if (pos >= line.size()) {
    error = "a quoted word has no closing quote";
    return false;
  }
  ++pos;
  // Refuses "a"b, which would otherwise split silently into two words.
  if (pos < line.size() && !IsBlank(line[pos])) {
    error = "a closing quote must end its word";
    return false;
  }
  return true;
}

void SkipBlanks(std::string_view line, size_t& pos) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
}

// The rest of the line from `pos`: unquoted when it is exactly one quoted word.
std::string RestOfLine(std::string_view line, size_t pos) {
  std::string_view rest = line.substr(pos);
  while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
  if (!rest.empty() && rest.front() == '"') {
    size_t p = 0;
    std::string word, error;
    // The quotes go only if the quoted word reaches the end. The text "a" and "b" also starts with
    // a quote, but its first word stops early, so it is returned whole with its quotes. Broken
    // quoting is likewise kept as written and raises no error.
    if (ReadWord(rest, p, word, error) && p == rest.size()) return word;
  }
  return std::string(rest);
}

bool ParseNumber(std::string_view text, double& out) { return DecimalText::Parse(text, out); }

bool IsName(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// Checks one argument's form; returns the complaint, or empty.
std::string CheckArg(const ArgRule& rule, const std::string& word) {
  double n = 0;
  switch (rule.kind) {
    case Arg::Word: return "";
    case Arg::Number: return ParseNumber(word, n) ? "" : std::string(rule.label) + " must be a number, not '" + word + "'";
    case Arg::Point:
      if (!ParseNumber(word, n)) return std::string(rule.label) + " must be a number, not '" + word + "'";
      return std::abs(n) <= kFarthest ? "" : std::string(rule.label) + " must lie within -10000..10000, not " + word;
    case Arg::Seconds:
      // A negative time is refused with the same message as a word that is no number.
      if (!ParseNumber(word, n) || n < 0) return std::string(rule.label) + " must be a number of seconds, not '" + word + "'";
      return n <= kMostSeconds ? "" : std::string(rule.label) + " must be at most 3600 seconds, not " + word;
    case Arg::Bool: return word == "true" || word == "false" ? "" : "expected true or false, not '" + word + "'";
    case Arg::Key: {
      Key k;
      // The key found is dropped, as only the form is checked here; the command keeps the name.
      return Script::KeyNamed(word, k) ? "" : "unknown key '" + word + "' (keys: " + Script::KeyNames() + ")";
    }
    case Arg::PrefType:
      return word == "int" || word == "float" || word == "text" ? "" : "the type must be int, float or text, not '" + word + "'";
    case Arg::Member: {
      // Only the part before the first dot must be a name: "Deck.cards[2].word" passes on "Deck"
      // and a non-empty rest, while "Deck." and ".word" fail. Whether such a component or field
      // exists is not checked here.
      size_t dot = word.find('.');
      // The member part may go on into records and arrays ("Deck.cards[2].word").
      bool ok = dot != std::string::npos && IsName(std::string_view(word).substr(0, dot)) && dot + 1 < word.size();
      return ok ? "" : "expected Component.name, not '" + word + "'";
    }
    case Arg::Equals: return word == "==" ? "" : "expected '==', not '" + word + "'";
  }
  return "";
}

// The value of set-pref must suit its type.
std::string CheckPrefValue(const std::string& type, const std::string& value) {
  double n = 0;
  if (type == "float" && !ParseNumber(value, n)) return "a float preference needs a number, not '" + value + "'";
  if (type == "int") {
    int i = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), i);
    // from_chars stops at the first character it cannot use, so "12x" and "2.5" leave `end` short
    // of the text's end and are refused. A number beyond the range of int sets `ec`.
    if (ec != std::errc() || end != value.data() + value.size() || value.empty())
      return "an int preference needs a whole number, not '" + value + "'";
  }
  return "";
}

// Optional arguments are shown in brackets, for example "drag PATH PATH [SECONDS]".
std::string Usage(const CommandRule& rule) {
  std::string out = rule.name;
  for (const ArgRule& a : rule.args) out += std::string(" ") + (a.optional ? "[" : "") + a.label + (a.optional ? "]" : "");
  return out;
}

bool ParseLine(std::string_view line, int number, std::vector<ScriptCommand>& out, std::string& error) {
  auto fail = [&](const std::string& message) {
    error = "script line " + std::to_string(number) + ": " + message;
    return false;
  };
  size_t pos = 0;
  SkipBlanks(line, pos);
  // Blank and comment lines succeed without adding a command. A '#' starts a comment only as the
  // first non-blank character; further on it is part of a word.
  if (pos >= line.size() || line[pos] == '#') return true;
  ScriptCommand command;
  command.line = number;
  std::string why;
  if (!ReadWord(line, pos, command.name, why)) return fail(why);
  const CommandRule* rule = FindCommand(command.name);
  if (!rule) return fail("unknown command '" + command.name + "'");
  for (const ArgRule& arg : rule->args) {
    SkipBlanks(line, pos);
    if (pos >= line.size()) {
      // `words` then ends early, so users of a command with an optional argument must look at its
      // size.
      if (arg.optional) break;
      return fail(command.name + " needs " + arg.label + " (" + Usage(*rule) + ")");
    }
    std::string word;
    if (arg.rest) {
      word = RestOfLine(line, pos);
      // The whole line is consumed, so the check for too many words below finds nothing left.
      pos = line.size();
    } else if (!ReadWord(line, pos, word, why)) {
      return fail(why);
    }
    // An empty string means the word is acceptable.
    if (std::string complaint = CheckArg(arg, word); !complaint.empty()) return fail(command.name + ": " + complaint);
    command.words.push_back(std::move(word));
  }
  SkipBlanks(line, pos);
  if (pos < line.size())
    return fail(command.name + ": too many words at '" + std::string(line.substr(pos)) + "' (" + Usage(*rule) + ")");
  // CheckArg sees one word at a time, so a value that depends on its type is checked here. Both
  // indexes exist because all three arguments of set-pref are required.
  if (command.name == "set-pref")
    if (std::string complaint = CheckPrefValue(command.words[1], command.words[2]); !complaint.empty())
      return fail("set-pref: " + complaint);
  out.push_back(std::move(command));
  return true;
}

}  // namespace

bool Script::Parse(std::string_view text, Script& out, std::string& error) {
  // Collected apart from `out`, which therefore keeps its old commands if a later line fails.
  std::vector<ScriptCommand> commands;
  // Drops a UTF-8 byte order mark, which would otherwise become part of the first word.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // Blank and comment lines are counted too, so the number in an error is the line's place in the
  // text.
  for (int number = 1;; ++number) {
    size_t end = text.find('\n');
    // Without a newline `end` is npos and the line is all that remains. A text ending in a newline
    // gives one more, empty line, which adds no command.
    std::string_view line = text.substr(0, end);
    // IsBlank does not count '\r', so the one in a CRLF ending would stick to the last word.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!ParseLine(line, number, commands, error)) return false;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  out.commands_ = std::move(commands);
  return true;
}

bool Script::Load(const std::string& file, Script& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "script: cannot read '" + file + "'";
    return false;
  }
  std::ostringstream text;
  // An empty file leaves `text` empty, which parses as a script without commands.
  text << in.rdbuf();
  // The temporary string lives until Parse returns, and the commands hold their own copies of the
  // words.
  return Parse(text.str(), out, error);
}

// Leaves `out` as it was when the name is unknown.
bool Script::KeyNamed(std::string_view name, Key& out) {
  for (const Keyed& k : kKeys)
    if (name == k.name) {
      out = k.key;
      return true;
    }
  return false;
}

std::string Script::KeyNames() {
  std::string out;
  for (const Keyed& k : kKeys) out += (out.empty() ? "" : ", ") + std::string(k.name);
  return out;
}

std::string Script::CommandList() {
  std::string out;
  for (const CommandRule& c : Commands()) out += "  " + Usage(c) + "\n";
  return out;
}

}  // namespace tunas
