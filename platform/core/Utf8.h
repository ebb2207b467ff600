// UTF-8 decoding shared by text entry and name checks.
#pragma once
#include <cstddef>
#include <string>

namespace tunas {

class Utf8 {
 public:
  // Decodes one sequence at s[i]: its length in bytes (0 when broken, overlong or not a character)
  // and the code point.
  static std::size_t Decode(const std::string& s, std::size_t i, char32_t& cp);
};

}  // namespace tunas
