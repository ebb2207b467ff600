// The game's persistent key-value store: typed int, float and text values in one SQLite file.
// Every set is its own committed transaction (synchronous=FULL), so a value that was set survives
// a kill or a power cut. The journal is chosen at open: WAL where shared memory exists, WAL with
// exclusive locking or a rollback journal where it does not (browser storage). Until Open succeeds,
// values live in an in-memory database for the session, so callers never need to check whether a
// store is there.
//
// Nothing stored is thrown away. A value of another type that converts safely is read as the type
// asked for (a whole number kept as the text "42" or as 42.0 reads as 42; one beyond the int range
// reads clamped). A set that would replace a value the caller's type cannot read first copies the
// old row into the table prefs_aside, with when and why. Stores of the older layouts are migrated;
// a newer one is used as it is. Every such case is logged, once a key and session.
#pragma once
#include <string>
#include <string_view>

struct sqlite3;

namespace tunas {

class PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";
  static constexpr int kSchema = 2;  // PRAGMA user_version of the layout this code writes

  enum class Journal {
    Wal,           // a -wal log and its -shm index shared between processes
    WalExclusive,  // one process: the log's index in the process's own memory, no -shm file
    Rollback,      // a -journal file during each commit; the main file alone holds every value after it
  };

  // Uses dataDir/prefs.sqlite3, creating the folder and the file. A damaged file is renamed to
  // prefs.sqlite3.damaged-YYYYmmdd-HHMMSS (with its -wal and -shm) and a fresh store starts; a -wal
  // found without its database is kept as prefs.sqlite3-wal.orphan-...; a folder that cannot be
  // written keeps the session in memory with the stored values read in. All are logged. True when
  // on file.
  static bool Open(const std::string& dataDir, Journal journal = Journal::Wal);
  static void Close();               // back to an empty in-memory store
  static const std::string& path();  // the file in use; empty while in memory

  // A missing key, or one whose value cannot be read as the type asked for, reads as def. Sets and
  // deletes return false, with an error line, when the change could not be made durable (a full
  // disk): the value stored before is then still there.
  static bool SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int def = 0);
  static bool SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static bool SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string def = "");
  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();  // the kept-aside rows too
  // Sets are already durable; this folds the write-ahead log into the main file.
  static void Save();
  // The open database (in memory until Open succeeds), for the tables kept beside the values
  // (AnswerLog); null only when SQLite cannot allocate.
  static sqlite3* database();
};

}  // namespace tunas
