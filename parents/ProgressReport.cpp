/*
 * Condenses the answer log into per-item levels, a ranking of mix-ups and daily counts, and writes
 * them out as CSV. Make walks the log once, grouping answers by topic and item, and then builds
 * tiles for the items the caller lists. The log must be in time order, oldest first, since both
 * the level and the ranking of ties depend on it. The lookups and the CSV only read the finished
 * result.
 */
#include "parents/ProgressReport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <tuple>

#include "platform/core/Calendar.h"

namespace tunas {
namespace {

// Letters are compared in upper case, so answers about "a" and "A" count as one item; other topics
// must match exactly. Both the log and the item list have to pass through here to meet.
std::string Key(const std::string& topic, const std::string& item) {
  if (topic != AnswerLog::kTopicLetter) return item;
  std::string up = item;
  for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return up;
}

// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

ProgressReport ProgressReport::Make(const std::vector<Answer>& answers,
                                    const std::vector<std::pair<std::string, std::vector<std::string>>>& items,
                                    std::int64_t now) {
  ProgressReport r;
  // The answers about each item, oldest first.
  std::map<std::pair<std::string, std::string>, std::vector<bool>> byItem;
  // last is the log index of the newest such mistake, used to order equal counts.
  struct Count {
    int count = 0;
    size_t last = 0;
  };
  std::map<std::tuple<std::string, std::string, std::string>, Count> confused;
  const std::int64_t today = Calendar::LocalDay(now);
  r.days.resize(kDays);
  // Oldest day first, today last: with fourteen days, index 0 is today - 13 and index 13 is today.
  // Days without answers keep their place with zero counts.
  for (int i = 0; i < kDays; ++i) r.days[static_cast<size_t>(i)].day = today - (kDays - 1) + i;

  for (size_t i = 0; i < answers.size(); ++i) {
    const Answer& a = answers[i];
    std::string asked = Key(a.topic, a.asked);
    byItem[{a.topic, asked}].push_back(a.correct);
    ++r.total;
    if (a.correct) ++r.totalRight;
    if (!a.correct) {
      Count& c = confused[{a.topic, asked, Key(a.topic, a.chosen)}];
      ++c.count;
      c.last = i;
    }
    // An answer from two days ago has back = 2 and lands at index 11 of 14. Older ones, and ones
    // dated after today, stay out of the chart but still count in the totals and levels.
    std::int64_t back = today - Calendar::LocalDay(a.at);
    if (back >= 0 && back < kDays) {
      Day& d = r.days[static_cast<size_t>(kDays - 1 - back)];
      ++(a.correct ? d.right : d.wrong);
    }
  }

  for (const auto& [topic, list] : items) {
    Topic t{topic, {}};
    for (const std::string& item : list) {
      Tile tile{item, Level::NotSeen, 0, 0};
      // An item with no answers keeps NotSeen and zero counts. The tile keeps the caller's
      // spelling; only the search uses the key.
      auto found = byItem.find({topic, Key(topic, item)});
      if (found != byItem.end()) {
        const std::vector<bool>& results = found->second;
        tile.seen = static_cast<int>(results.size());
        tile.right = static_cast<int>(std::count(results.begin(), results.end(), true));
        // The size test must come first, or the range would begin before the first answer. Only
        // the latest answers matter: one mistake takes a known item back to Learning until a full
        // run of right answers follows it.
        bool streak = results.size() >= static_cast<size_t>(kKnownStreak) &&
                      std::all_of(results.end() - kKnownStreak, results.end(), [](bool ok) { return ok; });
        tile.level = streak ? Level::Known : Level::Learning;
      }
      t.tiles.push_back(tile);
    }
    r.topics.push_back(std::move(t));
  }

  std::vector<std::pair<Confusion, size_t>> list;
  for (const auto& [key, c] : confused)
    list.push_back({Confusion{std::get<0>(key), std::get<1>(key), std::get<2>(key), c.count}, c.last});
  // Most frequent first, and among equals the most recent mistake first. Each log index belongs to
  // one mix-up, so no two entries tie completely.
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return a.first.count != b.first.count ? a.first.count > b.first.count : a.second > b.second;
  });
  for (auto& [c, last] : list) r.confusions.push_back(std::move(c));
  return r;
}

// The pointer leads into this report's own list and must not outlive it.
const ProgressReport::Topic* ProgressReport::Find(const std::string& topic) const {
  for (const Topic& t : topics)
    if (t.topic == topic) return &t;
  return nullptr;
}

// The list is already ranked, so the limit keeps the most frequent mix-ups of the topic.
std::vector<ProgressReport::Confusion> ProgressReport::ConfusionsOf(const std::string& topic, size_t limit) const {
  std::vector<Confusion> out;
  for (const Confusion& c : confusions)
    if (c.topic == topic && out.size() < limit) out.push_back(c);
  return out;
}

const char* ProgressReport::LevelText(Level level) {
  switch (level) {
    case Level::Known: return "sudah kenal";
    case Level::Learning: return "sedang belajar";
    case Level::NotSeen: break;
  }
  return "belum dilihat";
}

// Four tables in one text, parted by blank lines, each with its own header; the first column of a
// row tells which table it belongs to. The answers are passed in because the report keeps only
// counts.
std::string ProgressReport::Csv(const std::vector<Answer>& answers) const {
  std::string out = "bahagian,jenis,perkara,tahap,kali_ditanya,kali_betul\n";
  for (const Topic& t : topics)
    for (const Tile& tile : t.tiles)
      out += "tahap," + Field(t.topic) + "," + Field(tile.item) + "," + LevelText(tile.level) + "," +
             std::to_string(tile.seen) + "," + std::to_string(tile.right) + "\n";
  out += "\nbahagian,jenis,ditanya,dipilih,kali\n";
  for (const Confusion& c : confusions)
    out += "keliru," + Field(c.topic) + "," + Field(c.asked) + "," + Field(c.chosen) + "," +
           std::to_string(c.count) + "\n";
  out += "\nbahagian,tarikh,betul,salah\n";
  for (const Day& d : days)
    out += "hari," + Calendar::FormatDay(d.day) + "," + std::to_string(d.right) +
           "," + std::to_string(d.wrong) + "\n";
  out += "\nbahagian,masa,permainan,jenis,ditanya,dipilih,betul,saat\n";
  for (const Answer& a : answers) {
    char seconds[32];
    // Milliseconds become seconds with one decimal: 1500 is written as 1.5.
    std::snprintf(seconds, sizeof seconds, "%.1f", a.ms / 1000.0);
    out += "jawapan," + Calendar::FormatLocal(a.at) + "," + Field(a.game) + "," + Field(a.topic) + "," +
           Field(a.asked) + "," + Field(a.chosen) + "," + (a.correct ? "ya" : "tidak") + "," + seconds + "\n";
  }
  return out;
}

}  // namespace tunas
