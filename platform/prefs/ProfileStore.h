// The children who play on this device. Each has a folder of its own, profiles/<id>/ under the data
// folder, holding that child's preference store (the same keys as ever) and works, and profile.txt
// with the name, picture, colour and daily play limit. Only the current child's store is open, so one
// child's progress is never read as another's. A data folder from before profiles becomes profile 1
// ("Anak 1") with everything in it; a removed profile's folder is renamed aside, never deleted.
#pragma once
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

namespace tunas {

struct Profile {
  int id = 0;
  std::string name;
  std::string picture;   // the name of one of the content's pictures ("kucing"); "" for the first
  std::string colour;    // the name of one of the content's colours ("merah"); "" for the first
  int limitMinutes = 0;  // a day's play; 0 for no limit
};

class ProfileStore {
 public:
  static constexpr int kMaxProfiles = 6;
  static constexpr int kMaxNameLength = 20;  // characters, not bytes
  static constexpr int kMaxLimitMinutes = 24 * 60;
  static constexpr const char* kFolder = "profiles";
  static constexpr const char* kInfoFile = "profile.txt";
  static constexpr const char* kFirstName = "Anak 1";

  // Reads the profiles under dataDir, making the first one (from an older data folder when there is
  // one). False, logged, when the folder cannot hold profiles; nothing has been moved then.
  static bool Open(const std::string& dataDir, PreferenceStore::Journal journal = PreferenceStore::Journal::Wal);
  static void Close();
  static bool isOpen();

  static const std::vector<Profile>& all();  // by id
  static const Profile* Find(int id);
  static const Profile* current();  // nullptr until Use
  // Opens that child's store (in the journal mode given to Open) and works; false for an unknown id.
  // Keys shared with ShareLatest follow into the new store when the old one held a later moment.
  static bool Use(int id);
  // A whole number kept as text (a moment, such as the grown-up check's lock end) that belongs to the
  // device rather than to one child: a child who switches profile takes the latest value along.
  static void ShareLatest(std::string key);
  static std::string FolderOf(int id);

  // "" when the name can be kept, else a short message for the grown-up, in Malay. Names are trimmed
  // of blanks at both ends before they are checked and kept.
  static std::string CheckName(const std::string& name, int exceptId = 0);
  static std::string Trimmed(const std::string& name);
  // The new profile's id, or 0 with a message in `error`.
  static int Add(const std::string& name, const std::string& picture, const std::string& colour, std::string& error);
  // Keeps a profile's name, picture, colour and limit.
  static bool Update(const Profile& changed, std::string& error);
  // Renames the folder to profiles/<id>.removed-YYYYmmdd-HHMMSS; the last profile stays.
  static bool Remove(int id, std::string& error);
};

}  // namespace tunas
