// Which platform the game runs on, as SDL names it ("Linux", "Android", "iOS", "Windows",
// "Mac OS X"): the game picks store links and touch-first behaviour by it. The SDL side sets it
// at start-up; until then (tests) it reads "Unknown", and tests may set any name. The program sets
// the game's version too (the parents' page shows it); until then it reads empty.
#pragma once
#include <string>

namespace tunas {

class PlatformInfo {
 public:
  static const std::string& name();
  static void SetName(std::string name);  // an empty name puts "Unknown" back

  static const std::string& version();
  static void SetVersion(std::string version);

  static bool IsAndroid();
  static bool IsIos();
  static bool IsMobile();  // Android or iOS: touch only, a back key or none
};

}  // namespace tunas
