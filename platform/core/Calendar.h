// Dates as people read them, for what a grown-up is shown (the days of the progress report): local
// times written and read as "YYYY-MM-DD HH:MM", and local calendar days counted from 1970.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tunas {

class Calendar {
 public:
  // "YYYY-MM-DD HH:MM" (or with a T) in local time, as seconds since 1970; nullopt when malformed.
  static std::optional<std::int64_t> ParseLocal(const std::string& text);
  // The local calendar day of a moment, as days since 1970-01-01.
  static std::int64_t LocalDay(std::int64_t unixSeconds);
  // "YYYY-MM-DD HH:MM" in local time.
  static std::string FormatLocal(std::int64_t unixSeconds);
  // "YYYY-MM-DD" of a day as LocalDay counts them.
  static std::string FormatDay(std::int64_t day);
};

}  // namespace tunas
