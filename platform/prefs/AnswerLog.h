// Every answer a child gives in the quizzes and games, for the grown-ups' report: what was asked,
// what was chosen, right or not, how long it took and when. A table of the preference store's own
// file, so it belongs to the same child as the stars and is written as durably: each answer is one
// committed transaction, which also drops the oldest rows beyond the last kKept.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tunas {

struct Answer {
  std::int64_t at = 0;  // when it was given, seconds since 1970
  std::string game;     // the scene it was given in
  std::string topic;    // what kind of item was asked: "huruf", "nombor", "warna", "perkataan"
  std::string asked;
  std::string chosen;
  bool correct = false;
  std::int32_t ms = 0;  // from the question being shown to the answer
};

class AnswerLog {
 public:
  static constexpr int kKept = 5000;
  static constexpr const char* kTopicLetter = "huruf";
  static constexpr const char* kTopicNumber = "nombor";
  static constexpr const char* kTopicColour = "warna";
  static constexpr const char* kTopicWord = "perkataan";

  // Stamps `at` with (WallClock::NowMs() / 1000) when it is 0. False, with a log line, when it could not be kept.
  static bool Add(Answer answer);
  // Oldest first.
  static std::vector<Answer> All();
  static int Count();
  static void Clear();
};

}  // namespace tunas
