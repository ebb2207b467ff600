/*
 * Converts between Unix seconds, local wall-clock text and day numbers. The C library applies the
 * time zone; the day arithmetic is pure integer work on years that begin in March, which puts the
 * leap day last. FormatDay turns LocalDay's count back into a date without consulting the zone
 * again.
 */
#include "platform/core/Calendar.h"

#include <cstdio>
#include <ctime>

namespace tunas {
namespace {
std::tm Local(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

// Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm), free of time zones.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February belong to the year before: 1970-01-01 gives y 1969, era 4, yoe 369, doy
  // 306 and doe 135080, hence day 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
struct Civil {
  std::int64_t y;
  unsigned m, d;
};
Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  // Rounds down for negative z too, which keeps doe within 0 to 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}
}  // namespace

std::optional<std::int64_t> Calendar::ParseLocal(const std::string& text) {
  int y, mo, d, h, mi;
  char sep;
  char rest;
  // The last %c catches trailing text: a seventh conversion means something follows the minutes,
  // so exactly six must succeed.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d%c", &y, &mo, &d, &sep, &h, &mi, &rest) != 6 ||
      (sep != ' ' && sep != 'T') || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59)
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  // A negative value makes mktime work out whether daylight saving applies.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  // mktime normalises impossible dates: 2023-02-30 becomes 2 March, and the changed day gives it
  // away.
  if (t == static_cast<std::time_t>(-1) || tm.tm_mday != d) return std::nullopt;
  return static_cast<std::int64_t>(t);
}

std::int64_t Calendar::LocalDay(std::int64_t unixSeconds) {
  std::tm tm = Local(unixSeconds);
  return DaysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1), static_cast<unsigned>(tm.tm_mday));
}

std::string Calendar::FormatLocal(std::int64_t unixSeconds) {
  std::tm tm = Local(unixSeconds);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &tm);
  return text;
}

std::string Calendar::FormatDay(std::int64_t day) {
  Civil c = CivilFromDays(day);
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(c.y), c.m, c.d);
  return text;
}

}  // namespace tunas
