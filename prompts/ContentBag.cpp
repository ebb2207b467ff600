/*
 * Draw reads the indices still to come, takes them from the end of the list, shuffles a new round
 * when it runs dry and writes the rest back as comma-separated text. A used-up bag is stored as
 * empty text, which parses to an empty list and so starts a new round next time.
 */
#include "prompts/ContentBag.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/core/Random.h"
#include "platform/prefs/PreferenceStore.h"

namespace tunas {
namespace {

// The stored indices, or nothing when any is unreadable, out of range or repeated.
std::vector<int> Parse(const std::string& text, int size) {
  std::vector<int> out;
  std::vector<bool> seen(static_cast<size_t>(size), false);
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    int v = -1;
    auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
    // The number must fill the whole item, so "3x" fails. The range tests come before seen is
    // indexed, which keeps the index valid.
    if (ec != std::errc() || end != item.data() + item.size() || v < 0 || v >= size || seen[static_cast<size_t>(v)])
      return {};
    seen[static_cast<size_t>(v)] = true;
    out.push_back(v);
  }
  return out;
}

std::vector<int> Shuffled(int size, const std::vector<int>& leaveOut) {
  std::vector<int> all;
  for (int i = 0; i < size; ++i)
    if (std::find(leaveOut.begin(), leaveOut.end(), i) == leaveOut.end()) all.push_back(i);
  Random::Shuffle(all);
  return all;
}

}  // namespace

std::vector<int> ContentBag::Draw(const std::string& name, int size, int count) {
  std::vector<int> drawn;
  if (size <= 0 || count <= 0) return drawn;
  // This cap also lets the loop end: while fewer than size are drawn, a refill has something left
  // to give.
  count = std::min(count, size);
  const std::string key = kKeyPrefix + name;
  std::vector<int> left = Parse(PreferenceStore::GetString(key), size);
  while (static_cast<int>(drawn.size()) < count) {
    // With size 5, count 3 and "4,1" stored, 1 and 4 are drawn first, then 0, 2 and 3 are
    // shuffled; one is drawn and two are stored.
    if (left.empty()) left = Shuffled(size, drawn);
    drawn.push_back(left.back());
    left.pop_back();
  }
  std::string text;
  for (int v : left) text += (text.empty() ? "" : ",") + std::to_string(v);
  PreferenceStore::SetString(key, text);
  return drawn;
}

}  // namespace tunas
