/*
 * Checks a link's shape, logs it and passes it to the one opener kept for the whole process. Each
 * refusal, from a malformed link to a failing opener, is logged and returned as false.
 */
#include "platform/services/Links.h"

#include <cctype>

#include "platform/core/Log.h"

namespace tunas {
namespace {

// A static inside a function is built on first use, so start-up order does not matter.
Links::Opener& Installed() {
  static Links::Opener opener;
  return opener;
}

// A scheme is a letter, then letters, digits, "+", "-" or "."; then ":" and something after it.
bool WellFormed(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == url.size()) return false;
  // The cast matters: isalpha is undefined for negative char values.
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  // Bytes above 0x7F pass, so UTF-8 text in a link is accepted.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

bool Links::Open(const std::string& url) {
  if (!WellFormed(url)) {
    Log::Error("Links: not a link: '" + url + "'");
    return false;
  }
  Log::Info("Links: open " + url);
  if (!Installed()) {
    Log::Info("Links: no browser in this run");
    return false;
  }
  std::string error;
  if (!Installed()(url, error)) {
    Log::Error("Links: cannot open " + url + ": " + error);
    return false;
  }
  return true;
}

void Links::SetOpener(Opener opener) { Installed() = std::move(opener); }

bool Links::hasOpener() { return static_cast<bool>(Installed()); }

}  // namespace tunas
