/*
 * Words splits a number into thousands and the rest, and UpToThousand spells each part: 21115
 * becomes "dua puluh satu ribu seratus lima belas".
 */
#include "prompts/MalayNumber.h"

namespace tunas {
namespace {

// Indexed by digit; "kosong" serves only the number zero itself, since zero digits are skipped.
const char* const kOnes[] = {"kosong", "satu", "dua", "tiga", "empat", "lima", "enam", "tujuh", "lapan", "sembilan"};

// 1..999, with "se" for a leading one: sepuluh, sebelas, seratus.
std::string UpToThousand(int n) {
  std::string out;
  auto add = [&out](const std::string& word) { out += (out.empty() ? "" : " ") + word; };
  if (n >= 100) {
    add(n / 100 == 1 ? "seratus" : std::string(kOnes[n / 100]) + " ratus");
    n %= 100;
  }
  if (n >= 20) {
    add(std::string(kOnes[n / 10]) + " puluh");
    n %= 10;
  } else if (n >= 10) {
    add(n == 10 ? "sepuluh" : n == 11 ? "sebelas" : std::string(kOnes[n - 10]) + " belas");
    // The words for 10 to 19 use up both digits, so nothing may remain for the ones step.
    n = 0;
  }
  if (n > 0) add(kOnes[n]);
  return out;
}

}  // namespace

std::string MalayNumber::Words(int n) {
  if (n < 0 || n > 999999) return std::to_string(n);
  if (n == 0) return kOnes[0];
  std::string out;
  if (n >= 1000) out = n / 1000 == 1 ? "seribu" : UpToThousand(n / 1000) + " ribu";
  if (n % 1000) out += (out.empty() ? "" : " ") + UpToThousand(n % 1000);
  return out;
}

}  // namespace tunas
