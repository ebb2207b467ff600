// What the grown-ups' report says, worked out from the answer log: for each letter, number and
// colour how often it was asked and how well it is known, the answers most often confused, and the
// answers of each of the last days. Plain data, so the page, the saved picture and the CSV file
// all say the same thing.
//
// The rule, as the page states it: an item not asked yet is "not seen"; an item whose last
// kKnownStreak answers were all right is "known"; any other asked item is "learning".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Calendar.h"
#include "platform/prefs/AnswerLog.h"

namespace tunas {

class ProgressReport {
 public:
  static constexpr int kKnownStreak = 3;
  static constexpr int kDays = 14;

  enum class Level { NotSeen, Learning, Known };

  struct Tile {
    std::string item;
    Level level = Level::NotSeen;
    int seen = 0;   // answers that asked for it
    int right = 0;  // of those, right
  };
  struct Confusion {
    std::string topic;
    std::string asked;
    std::string chosen;
    int count = 0;
  };
  struct Day {
    std::int64_t day = 0;  // Calendar::LocalDay
    int right = 0;
    int wrong = 0;
  };
  struct Topic {
    std::string topic;  // AnswerLog::kTopic...
    std::vector<Tile> tiles;
  };

  // `items` lists each topic's items in the order the page shows them; answers about other items
  // still count in the confusions and the days. Letters compare without case.
  static ProgressReport Make(const std::vector<Answer>& answers,
                             const std::vector<std::pair<std::string, std::vector<std::string>>>& items,
                             std::int64_t now);

  std::vector<Topic> topics;
  std::vector<Confusion> confusions;  // most frequent first, then most recent
  std::vector<Day> days;              // kDays of them, oldest first, ending today
  int total = 0;
  int totalRight = 0;

  const Topic* Find(const std::string& topic) const;
  // The confusions of one topic, at most `limit`.
  std::vector<Confusion> ConfusionsOf(const std::string& topic, size_t limit) const;
  // Malay words for a level, as the page and the CSV file show them.
  static const char* LevelText(Level level);
  // The report as CSV (UTF-8, comma-separated, a header line): a section of tiles, of confusions,
  // of days, then every answer kept.
  std::string Csv(const std::vector<Answer>& answers) const;
};

}  // namespace tunas
