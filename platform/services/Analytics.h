// Game events for the grown-ups who make the game, kept on this device only: one JSON object a
// line in analytics.jsonl in the data folder, e.g.
//   {"event":"quiz_done","time":"2026-12-23T06:41:58Z","params":{"quiz":"huruf","stars":3}}
// Off until SetEnabled(true), so that nothing is written unless the settings allow it. Text is
// escaped as JSON wants (quotes, backslashes, control characters; broken UTF-8 becomes U+FFFD),
// so every line parses whatever a child typed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tunas {

class Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // One parameter's value: text, a whole number, a number or a flag.
  class Value {
   public:
    Value(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
    Value(std::string_view text) : kind_(Kind::Text), text_(text) {}
    Value(const std::string& text) : kind_(Kind::Text), text_(text) {}
    Value(bool flag) : kind_(Kind::Bool), int_(flag) {}
    template <class T>
      requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    Value(T number) {
      if constexpr (std::is_signed_v<T>) {
        kind_ = Kind::Int;
        int_ = number;
      } else {
        kind_ = Kind::Unsigned;
        unsigned_ = number;
      }
    }
    template <class T>
      requires std::is_floating_point_v<T>
    Value(T number) : kind_(Kind::Real), real_(static_cast<double>(number)) {}

    // The value as JSON; a number that is not finite is null.
    std::string ToJson() const;

   private:
    enum class Kind { Text, Int, Unsigned, Real, Bool };
    Kind kind_ = Kind::Int;
    std::string text_;
    std::int64_t int_ = 0;
    std::uint64_t unsigned_ = 0;
    double real_ = 0;
  };
  using Params = std::vector<std::pair<std::string, Value>>;

  // The file goes to dataDir/analytics.jsonl (the folder is made on the first event).
  static void Open(const std::string& dataDir);
  static void Close();  // forgets the folder; events are dropped again
  static const std::string& path();  // empty until Open

  static bool enabled();
  static void SetEnabled(bool on);

  // Appends one line when enabled and open; false when nothing was written.
  static bool LogEvent(std::string_view name, const Params& params = {});

  // `text` as a JSON string, quotes included.
  static std::string Quote(std::string_view text);
};

}  // namespace tunas
