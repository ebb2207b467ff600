// A child's play time today, kept in that child's own store: counted seconds, minutes a grown-up
// added, and whether the limit was lifted for the day. A new local day starts afresh; a clock turned
// back keeps counting into the later day, so it never gives more time. Counted time is written every
// few seconds, so a kill or a power cut loses at most that much.
#pragma once

namespace tunas {

class PlayTimeClock {
 public:
  static constexpr const char* kDayKey = "Play Time Day";  // YYYYMMDD of the day counted
  static constexpr const char* kSecondsKey = "Play Time Seconds";
  static constexpr const char* kExtraKey = "Play Time Extra Minutes";
  static constexpr const char* kLiftedKey = "Play Time Lifted";
  static constexpr double kSaveEvery = 5.0;  // counted seconds between writes
  static constexpr int kWarnSeconds = 120;

  // Reads today's count from the current store, with the child's daily limit (0: none).
  void Load(int limitMinutes);
  // Adds seconds of play; the caller counts only while the child can see the game.
  void Count(double seconds);
  void Flush();  // writes what is not written yet
  void AddMinutes(int minutes);
  void LiftForToday();

  int limitSeconds() const;     // today's, with added minutes; 0 when there is none
  double remaining() const;     // seconds left today; a large number without a limit
  double counted() const { return seconds_; }
  bool limited() const { return limitSeconds() > 0; }
  bool timeUp() const { return limited() && remaining() <= 0; }

 private:
  void RollDay();
  void StartDay(int day);

  int day_ = 0;
  double seconds_ = 0;
  double unsaved_ = 0;
  int extra_ = 0;
  bool lifted_ = false;
  int limit_ = 0;
};

}  // namespace tunas
