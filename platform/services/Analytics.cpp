#include "platform/services/Analytics.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/DecimalText.h"
#include "platform/core/Log.h"

namespace tunas {
namespace {

namespace fs = std::filesystem;

// The shortest text that reads back as the same number. libc++ before 17 (Emscripten's, the NDK's)
// has no floating-point to_chars; there the shortest %g that reads back is taken (the program never
// sets a locale, so the decimal point is a point).
std::string ShortestText(double v) {
  char out[32];
#if defined(__cpp_lib_to_chars)
  auto r = std::to_chars(out, out + sizeof out, v);
  return std::string(out, r.ptr);
#else
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(out, sizeof out, "%.*g", precision, v);
    double back = 0;
    if (DecimalText::Parse(out, back) && back == v) break;
  }
  return out;
#endif
}

struct State {
  bool enabled = false;
  std::string path;
  bool checkedEnd = false;  // whether the file's last line has been seen to be complete
  bool warned = false;      // the one log line for a file that cannot be written
};

State& S() {
  static State state;
  return state;
}

// The length of the UTF-8 sequence at `s[i]`, or 0 when it is not a well-formed one (overlong
// forms, surrogates and values past U+10FFFF included).
size_t Utf8Length(std::string_view s, size_t i) {
  auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  auto cont = [&](size_t k) { return k < s.size() && (at(k) & 0xC0) == 0x80; };
  unsigned char c = at(i);
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(i + 1) || !cont(i + 2)) return 0;
    unsigned char c1 = at(i + 1);
    if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0)) return 0;
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
    unsigned char c1 = at(i + 1);
    if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90)) return 0;
    return 4;
  }
  return 0;
}

std::string UtcNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char out[32];
  std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return out;
}

// True when the file is missing, empty or ends with a newline: a line cut short by a crash must
// not swallow the next one.
bool EndsCleanly(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return true;
  in.seekg(-1, std::ios::end);
  return in.get() == '\n';
}

}  // namespace

std::string Analytics::Quote(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else if (size_t n = Utf8Length(text, i)) {
          out.append(text.substr(i, n));
          i += n;
          continue;
        } else {
          out += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no character
        }
    }
    ++i;
  }
  out += '"';
  return out;
}

std::string Analytics::Value::ToJson() const {
  switch (kind_) {
    case Kind::Text: return Quote(text_);
    case Kind::Int: return std::to_string(int_);
    case Kind::Unsigned: return std::to_string(unsigned_);
    case Kind::Bool: return int_ ? "true" : "false";
    case Kind::Real: {
      if (!std::isfinite(real_)) return "null";
      return ShortestText(real_);
    }
  }
  return "null";
}

void Analytics::Open(const std::string& dataDir) {
  S().path = dataDir.empty() ? "" : (fs::path(dataDir) / kFileName).string();
  S().checkedEnd = false;
  S().warned = false;
}

void Analytics::Close() { Open(""); }

const std::string& Analytics::path() { return S().path; }

bool Analytics::enabled() { return S().enabled; }

void Analytics::SetEnabled(bool on) { S().enabled = on; }

bool Analytics::LogEvent(std::string_view name, const Params& params) {
  State& s = S();
  if (!s.enabled || s.path.empty()) return false;
  std::string line;
  if (!s.checkedEnd && !EndsCleanly(s.path)) line += '\n';
  line += "{\"event\":" + Quote(name) + ",\"time\":\"" + UtcNow() + "\",\"params\":{";
  for (size_t i = 0; i < params.size(); ++i) {
    if (i) line += ',';
    line += Quote(params[i].first) + ':' + params[i].second.ToJson();
  }
  line += "}}\n";

  std::error_code ec;
  fs::create_directories(fs::path(s.path).parent_path(), ec);
  // One write of the whole line in append mode, so that lines never interleave.
  std::ofstream out(s.path, std::ios::binary | std::ios::app);
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  out.close();
  if (!out) {
    if (!s.warned) Log::Error("Analytics: cannot write " + s.path + "; events are not kept");
    s.warned = true;
    return false;
  }
  s.checkedEnd = true;
  return true;
}

}  // namespace tunas
