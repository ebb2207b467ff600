/*
 * Keeps the game's messages in two process-wide buffers and echoes them to standard error. Both
 * buffers and the echo switch sit in one state object built on first use, so logging works as
 * early as static initialisation.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace tunas {
namespace {
struct LogState {
  std::vector<std::string> lines;
  std::vector<std::string> errors;
  bool echo = true;
};
LogState& State() {
  static LogState s;
  return s;
}
// Keeps a long session from growing the buffer without end.
constexpr size_t kMaxLines = 100000;

// A full buffer drops its oldest half in one go: at 100000 lines the first 50000 leave, so the
// costly shift happens once per 50000 messages.
void Keep(std::vector<std::string>& lines, std::string_view text) {
  if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
  lines.emplace_back(text);
}

void Write(const char* level, std::string_view text) {
  auto& s = State();
  Keep(s.lines, text);
  // A string_view need not end in a zero, so the length is passed along.
  if (s.echo) std::fprintf(stderr, "%s%.*s\n", level, static_cast<int>(text.size()), text.data());
}
}  // namespace

void Log::Info(std::string_view text) { Write("", text); }
void Log::Error(std::string_view text) {
  Keep(State().errors, text);
  Write("error: ", text);
}
const std::vector<std::string>& Log::Lines() { return State().lines; }
const std::vector<std::string>& Log::Errors() { return State().errors; }
bool Log::Contains(std::string_view text) {
  for (auto& l : State().lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}
void Log::Clear() {
  State().lines.clear();
  State().errors.clear();
}
void Log::SetEcho(bool toStandardError) { State().echo = toStandardError; }

}  // namespace tunas
