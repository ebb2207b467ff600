// The game's log: exact lines to standard error and to a buffer that tests and automation read.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tunas {

class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);
  static const std::vector<std::string>& Lines();  // texts only, without level
  static bool Contains(std::string_view text);     // some line equals text or contains it
  static const std::vector<std::string>& Errors(); // the error lines alone, same limit
  static void Clear();
  static void SetEcho(bool toStandardError);
};

}  // namespace tunas
