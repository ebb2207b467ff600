// Who is playing this session and for how long: opens the profiles at start (the first child's store
// until one is chosen), sends the first trip home through the "Siapa main?" picker when two or more
// children share the device, and sends every load to the wind-down screen once today's play time is up.
#pragma once
#include <string>

#include "platform/prefs/PreferenceStore.h"
#include "shell/PlayTimeClock.h"

namespace tunas {

class ProfileSession {
 public:
  static constexpr const char* kPickerScene = "siapa main";
  static constexpr const char* kWindDownScene = "jumpa lagi esok";
  static constexpr const char* kHomeScene = "home";

  // Opens the profiles in dataDir and the first child's store; a folder that cannot hold profiles
  // keeps the store in dataDir itself, as before profiles, and logs why.
  static void Begin(const std::string& dataDir, PreferenceStore::Journal journal = PreferenceStore::Journal::Wal);
  static void End();  // writes the play time not yet written

  static bool Choose(int id);        // that child plays from now on
  static void Refresh();             // the current child's limit changed
  static bool needsPicker();         // two or more children and none chosen yet
  static bool counting();            // a child is playing, so time counts
  static PlayTimeClock& clock();
  // The scene to load when `wanted` is asked for.
  static std::string Redirect(const std::string& wanted);
};

}  // namespace tunas
