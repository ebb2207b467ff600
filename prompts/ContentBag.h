// Draws entries of a list without repeats until every one has come up, across visits: the order
// left to draw is kept in the preference store under "Bag " + name, so a child meets every word
// (or letter) of a game before any comes again. A stored order that does not fit the list (the
// list changed, or the text is damaged) is dropped for a fresh shuffle.
#pragma once
#include <string>
#include <vector>

namespace tunas {

class ContentBag {
 public:
  static constexpr const char* kKeyPrefix = "Bag ";

  // `count` distinct indices in [0, size), fewer only when size is smaller; empty for size 0.
  // A bag that runs out mid-draw is refilled without the indices already drawn this time.
  static std::vector<int> Draw(const std::string& name, int size, int count);
};

}  // namespace tunas
