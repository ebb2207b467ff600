/*
 * Turns the command line into the fields of Options and writes the help and the manual page. Parse
 * splits each argument into a name and perhaps a value, looks the name up in the table, and lets
 * the row's kind decide how the value is checked and stored. It stops at the first bad argument
 * with one line in error, and fields set by earlier arguments keep their values, so the object is
 * meant for use only after true. Usage and ManPage walk the same table, so a new row shows up in
 * both.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace tunas {
namespace {

// Every option in one table: the parser, `--help` and the man page are all read from it.
enum class Kind { Flag, Text, Seed, Size, Seconds };
// The kind decides which member pointer must be set: flag for Flag, text for Text. Parse follows
// them without a null check, so a row without its pointer would crash when used. The other kinds
// leave both null, since Parse names their fields directly.
struct OptionRule {
  const char* name;
  Kind kind;
  const char* placeholder;  // the value's name in the help, "" for a flag
  const char* what;         // what a refusal says the value must be
  const char* help;
  bool Options::*flag = nullptr;
  std::string Options::*text = nullptr;
};
// Each initialiser goes by position: a Text row has to write nullptr for flag before it gives its
// text pointer. Rows appear in the help in this order.
const OptionRule kOptions[] = {
    {"--headless", Kind::Flag, "", "", "no window: offscreen video, no sound, fixed 1/60 s steps, as fast as it can",
     &Options::headless},
    {"--data-dir", Kind::Text, "DIR", "a folder", "keep the preference store in DIR (default: the user's data folder)",
     nullptr, &Options::dataDir},
    {"--seed", Kind::Seed, "N", "a number", "seed the random generator"},
    {"--scene", Kind::Text, "NAME", "a scene name", "start in scene NAME instead of the first of the build list",
     nullptr, &Options::scene},
    {"--script", Kind::Text, "FILE", "a script file", "drive the game with an automation script; exits 2 when it fails",
     nullptr, &Options::script},
    {"--monkey", Kind::Seconds, "SECONDS", "a number of seconds",
     "tap, drag, go back and change screens at random (from --seed) for SECONDS of game time; exits 3 when an error "
     "was logged"},
    {"--screenshot-dir", Kind::Text, "DIR", "a folder", "where the script's screenshots go (default: the current folder)",
     nullptr, &Options::screenshotDir},
    {"--content-dir", Kind::Text, "DIR", "a folder",
     "read scenes, templates and art from DIR (default: ../share/tunas/content from the program)", nullptr,
     &Options::contentDir},
    {"--asset-dir", Kind::Text, "DIR", "a folder",
     "read pictures, voices, sounds, music and fonts from DIR (default: ../share/tunas/assets from the program)",
     nullptr, &Options::assetDir},
    {"--window", Kind::Size, "WxH", "a size", "open the window at W x H pixels (default: fitted to the display)"},
    {"--version", Kind::Flag, "", "", "show the version and exit", &Options::version},
    {"--help", Kind::Flag, "", "", "show this and exit", &Options::help},
};

// Reading into an unsigned type refuses "-1" and "+5", and 4294967296 fails as out of range.
// Comparing end with the end of the text refuses trailing characters, as in "12x".
bool ParseSeed(std::string_view text, std::uint32_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// "800x600": each side from 320 to 7680 pixels.
bool ParseSize(std::string_view text, int& w, int& h) {
  // Splits at the first x, so "800x600x2" leaves "600x2" for the height, which stops at the second
  // x and is refused. The width may already be written when the height fails, so both count only
  // on true.
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  auto number = [](std::string_view t, int& out) {
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return !t.empty() && ec == std::errc() && end == t.data() + t.size() && out >= 320 && out <= 7680;
  };
  return number(text.substr(0, x), w) && number(text.substr(x + 1), h);
}

const OptionRule* Find(std::string_view name) {
  // The only short form; mapping it here spares the table a second row. Other names must match in
  // full, as abbreviations are not tried.
  if (name == "-h") name = "--help";
  for (const OptionRule& o : kOptions)
    if (name == o.name) return &o;
  return nullptr;
}

std::string Spelled(const OptionRule& o) {
  // An empty placeholder marks a flag, which is shown by its name alone.
  return *o.placeholder ? std::string(o.name) + " " + o.placeholder : std::string(o.name);
}

// Roff escapes: a backslash, and hyphens, which man would otherwise print as typographic dashes.
std::string Roff(std::string_view text) {
  std::string out;
  // A dot that opens a line would be read as a roff request, so the zero-width \& goes before it.
  // The escapes work one character at a time: "--seed" becomes "\-\-seed".
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') out += "\\e";
    else if (text[i] == '-') out += "\\-";
    else if (text[i] == '.' && (i == 0 || text[i - 1] == '\n')) out += "\\&.";
    else out += text[i];
  }
  return out;
}

}  // namespace

// When an option is given twice, the later value replaces the earlier one.
bool Options::Parse(const std::vector<std::string>& args, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // "--name=value" and "--name value" both work.
    std::string_view name = arg;
    std::optional<std::string> inlineValue;
    // Cuts at the first equals sign, so a value may hold others: "--data-dir=a=b" gives "a=b".
    // Without leading dashes the argument stays whole.
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = std::string(arg.substr(eq + 1));
    }
    const OptionRule* option = Find(name);
    if (!option) {
      error = arg.starts_with("-") ? "tunas: unknown option '" + std::string(name) + "' (tunas --help lists them)"
                                   : "tunas: unexpected argument '" + std::string(arg) + "' (tunas --help lists the options)";
      return false;
    }
    if (option->kind == Kind::Flag) {
      if (inlineValue) {
        error = "tunas: " + std::string(name) + " takes no value";
        return false;
      }
      this->*(option->flag) = true;
      continue;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // Takes the next argument as it stands, even one that starts with dashes, and steps past it
      // so that the loop does not read it as an option.
      value = args[++i];
    } else {
      error = "tunas: " + std::string(name) + " needs " + option->what;
      return false;
    }
    // An empty string in the text fields stands for the default, so an explicit "--scene=" would
    // otherwise pass unnoticed as if the option were not given.
    if (value.empty()) {
      error = "tunas: " + std::string(name) + " needs " + option->what + ", not an empty word";
      return false;
    }
    if (option->kind == Kind::Text) {
      this->*(option->text) = value;
      continue;
    }
    if (option->kind == Kind::Size) {
      if (!ParseSize(value, windowWidth, windowHeight)) {
        error = "tunas: --window takes WIDTHxHEIGHT, each from 320 to 7680 pixels, not '" + value + "'";
        return false;
      }
      continue;
    }
    if (option->kind == Kind::Seconds) {
      char* end = nullptr;
      double s = std::strtod(value.c_str(), &end);
      // The range is written as a negated test so that "nan", which strtod accepts, is refused
      // too: it compares false with everything. Zero is refused because monkeySeconds of 0 means
      // no such run.
      if (*end != '\0' || !(s > 0 && s <= 1e6)) {
        error = "tunas: --monkey takes a number of seconds from 0 to 1000000, not '" + value + "'";
        return false;
      }
      monkeySeconds = s;
      continue;
    }
    // What is left here is Seed. A new kind needs its own branch above, or its value would be read
    // as a seed.
    std::uint32_t n = 0;
    if (!ParseSeed(value, n)) {
      error = "tunas: --seed takes a whole number from 0 to 4294967295, not '" + value + "'";
      return false;
    }
    seed = n;
  }
  return true;
}

bool Options::Parse(int argc, char** argv, std::string& error) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args, error);
}

std::string Options::Usage() {
  std::string out = "usage: tunas [options]\n";
  for (const OptionRule& o : kOptions) {
    std::string spelled = Spelled(o);
    // Help texts start in one column: "--seed N" has 8 characters and gets 15 spaces. A spelling
    // of 23 or more still gets one space.
    out += "  " + spelled + std::string(spelled.size() < 23 ? 23 - spelled.size() : 1, ' ') + o.help + "\n";
  }
  return out;
}

std::string Options::ManPage(const std::string& version, const std::string& scriptCommands) {
  // Text from the table and the arguments goes through Roff; the literals below are already
  // escaped by hand and must not be passed through it, or their requests would print as text.
  std::string out = ".TH TUNAS 6 \"\" \"tunas " + Roff(version) + "\" \"Games\"\n";
  out += ".SH NAME\ntunas \\- a learning game in Malay for young children\n";
  out += ".SH SYNOPSIS\n.B tunas\n[\\fIoptions\\fR]\n";
  out += ".SH DESCRIPTION\n"
         "Flash cards for the letters, the numbers and the colours, spelled in syllables and spoken aloud; "
         "quizzes, a matching game and arcade games; a colouring book and a writing book; stars that buy hats "
         "and hand items for the owl. Made for children of 3 to 7, played with a mouse or a touch screen.\n"
         ".PP\nThe back button or Escape leads back; on the home screen it quits. F11 switches full screen on "
         "and off.\n";
  out += ".SH OPTIONS\n";
  for (const OptionRule& o : kOptions) {
    out += ".TP\n.B " + Roff(o.name);
    if (*o.placeholder) out += std::string(" \\fI") + o.placeholder + "\\fR";
    out += "\n" + Roff(o.help) + "\n";
  }
  // Between .nf and .fi roff keeps the line breaks. scriptCommands has to end with a newline, or
  // .fi would not open a line and would be printed instead of obeyed.
  out += ".SH AUTOMATION\nWith \\fB\\-\\-script\\fR the game plays a script, one command a line "
         "(# starts a comment line):\n.PP\n.nf\n" +
         Roff(scriptCommands) + ".fi\n";
  // The folder name repeats because Game::OpenStore passes "tunas" for both arguments of PrefPath;
  // a change there has to be made here as well.
  out += ".SH FILES\n.TP\n.I ~/.local/share/tunas/tunas/prefs.sqlite3\n"
         "The child's progress: stars, bought items, high scores, settings (unless \\fB\\-\\-data\\-dir\\fR "
         "names another folder). The paintings of the colouring and writing books are kept beside it.\n"
         ".TP\n.I ../share/tunas/\nThe game's content and assets, found from the program's own folder.\n";
  out += ".SH EXIT STATUS\n0 when the game quits or a script ends, 1 when it cannot start, 2 for a bad option or "
         "a script that fails.\n";
  return out;
}

}  // namespace tunas
