// The game's persistent key-value store: typed int, float and text values in one SQLite file.
// Every set is its own committed transaction (WAL, synchronous=FULL), so a value that was set survives
// a kill or a power cut. Until Open succeeds, values live in an in-memory database for the session, so
// callers never need to check whether a store is there.
#pragma once
#include <string>
#include <string_view>

namespace tunas {

class PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Uses dataDir/prefs.sqlite3, creating the folder and the file. A damaged file is renamed to
  // prefs.sqlite3.damaged-YYYYmmdd-HHMMSS (with its -wal and -shm) and a fresh store starts; a folder
  // that cannot be written keeps the session in memory. Both are logged. True when on file.
  static bool Open(const std::string& dataDir);
  static void Close();               // back to an empty in-memory store
  static const std::string& path();  // the file in use; empty while in memory

  // A missing key, or one holding another type, reads as def.
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int def = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string def = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Sets are already durable; this folds the write-ahead log into the main file.
  static void Save();
};

}  // namespace tunas
