#include "app/Options.h"

#include <charconv>
#include <string_view>

namespace tunas {
namespace {

// An option that takes a value, and where the value goes.
struct ValueOption {
  const char* name;
  std::string Options::*target;
  const char* what;
};
constexpr ValueOption kValueOptions[] = {
    {"--data-dir", &Options::dataDir, "a folder"},
    {"--scene", &Options::scene, "a scene name"},
    {"--script", &Options::script, "a script file"},
    {"--screenshot-dir", &Options::screenshotDir, "a folder"},
    {"--content-dir", &Options::contentDir, "a folder"},
};

bool ParseSeed(std::string_view text, std::uint32_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// "800x600": each side from 320 to 7680 pixels.
bool ParseSize(std::string_view text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  auto number = [](std::string_view t, int& out) {
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return !t.empty() && ec == std::errc() && end == t.data() + t.size() && out >= 320 && out <= 7680;
  };
  return number(text.substr(0, x), w) && number(text.substr(x + 1), h);
}

}  // namespace

bool Options::Parse(const std::vector<std::string>& args, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // "--name=value" and "--name value" both work.
    std::string_view name = arg;
    std::optional<std::string> inlineValue;
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = std::string(arg.substr(eq + 1));
    }
    auto value = [&](const char* what, std::string& out) {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 < args.size()) {
        out = args[++i];
      } else {
        error = "tunas: " + std::string(name) + " needs " + what;
        return false;
      }
      if (out.empty()) {
        error = "tunas: " + std::string(name) + " needs " + what + ", not an empty word";
        return false;
      }
      return true;
    };
    auto flag = [&] {
      if (!inlineValue) return true;
      error = "tunas: " + std::string(name) + " takes no value";
      return false;
    };

    if (name == "--headless") {
      if (!flag()) return false;
      headless = true;
    } else if (name == "--help" || name == "-h") {
      if (!flag()) return false;
      help = true;
    } else if (name == "--seed") {
      std::string text;
      if (!value("a number", text)) return false;
      std::uint32_t n = 0;
      if (!ParseSeed(text, n)) {
        error = "tunas: --seed takes a whole number from 0 to 4294967295, not '" + text + "'";
        return false;
      }
      seed = n;
    } else if (name == "--window") {
      std::string text;
      if (!value("a size", text)) return false;
      if (!ParseSize(text, windowWidth, windowHeight)) {
        error = "tunas: --window takes WIDTHxHEIGHT, each from 320 to 7680 pixels, not '" + text + "'";
        return false;
      }
    } else {
      const ValueOption* option = nullptr;
      for (const ValueOption& o : kValueOptions)
        if (name == o.name) option = &o;
      if (!option) {
        error = arg.starts_with("-") ? "tunas: unknown option '" + std::string(name) + "' (tunas --help lists them)"
                                     : "tunas: unexpected argument '" + std::string(arg) + "' (tunas --help lists the options)";
        return false;
      }
      if (!value(option->what, this->*(option->target))) return false;
    }
  }
  return true;
}

bool Options::Parse(int argc, char** argv, std::string& error) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args, error);
}

std::string Options::Usage() {
  return "usage: tunas [options]\n"
         "  --headless             no window: offscreen video, no sound, fixed 1/60 s steps, as fast as it can\n"
         "  --data-dir DIR         keep the preference store in DIR (default: the user's data folder)\n"
         "  --seed N               seed the random generator\n"
         "  --scene NAME           start in scene NAME instead of the first of the build list\n"
         "  --script FILE          drive the game with an automation script; exits 2 when it fails\n"
         "  --screenshot-dir DIR   where the script's screenshots go (default: the current folder)\n"
         "  --content-dir DIR      read scenes, templates and art from DIR (default: beside the program)\n"
         "  --window WxH           open the window at W x H pixels (default: fitted to the display)\n"
         "  --help                 show this and exit\n";
}

}  // namespace tunas
