// Whole numbers written out in Malay words, as a grown-up reads them: 47 is "empat puluh tujuh",
// 115 "seratus lima belas".
#pragma once
#include <string>

namespace tunas {

class MalayNumber {
 public:
  // 0 to 999 999; other numbers are written in digits.
  static std::string Words(int n);
};

}  // namespace tunas
