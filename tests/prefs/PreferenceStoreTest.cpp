#include "platform/prefs/PreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/StorageSync.h"
#include "tests/support/FaultyDisk.h"

namespace tunas {
namespace {
namespace fs = std::filesystem;

std::string MakeTempDir() {
  char name[] = "/tmp/tunas-prefs-XXXXXX";
  if (!mkdtemp(name)) {
    ADD_FAILURE() << "mkdtemp failed";
    return "";
  }
  return name;
}

std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& file, const std::string& bytes, std::streamoff at = 0) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(file, std::ios::binary | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs sql on a database file with SQLite directly, as another program would.
void Exec(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The damaged copies moved aside in dir: main files only, not their -wal and -shm.
std::vector<std::string> DamagedCopies(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    bool companion = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.starts_with("prefs.sqlite3.damaged-") && !companion) found.push_back(entry.path().string());
  }
  return found;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  PreferenceStoreTest() {
    Log::SetEcho(false);
    Log::Clear();
  }
  ~PreferenceStoreTest() override {
    PreferenceStore::Close();
    std::error_code ec;
    for (const auto& d : {dir, otherDir}) fs::remove_all(d, ec);
  }
  std::string File() const { return dir + "/" + PreferenceStore::kFileName; }

  std::string dir = MakeTempDir();
  std::string otherDir = MakeTempDir();
};

// Each row: what is stored under key (if anything), then every typed read with a zero and a
// non-zero default must give the stored value for its own type and the default for the others.
TEST_F(PreferenceStoreTest, ReadsGiveTheStoredValueOfTheirTypeAndTheDefaultOtherwise) {
  enum Kind { None, Int, Float, Text };
  struct Case {
    const char* key;
    Kind kind;
    int i;
    float f;
    std::string s;
  };
  const std::vector<Case> cases = {
      {"missing", None, 0, 0.0f, ""},
      {"Total Star Collected", Int, 42, 0.0f, ""},
      {"zero int", Int, 0, 0.0f, ""},
      {"min int", Int, INT_MIN, 0.0f, ""},
      {"max int", Int, INT_MAX, 0.0f, ""},
      {"Music Volume", Float, 0, 0.1f, ""},
      {"negative float", Float, 0, -1234.5678f, ""},
      {"High Score Name Tangkap Ikan", Text, 0, 0.0f, "Aina"},
      {"empty text", Text, 0, 0.0f, ""},
      {"", Int, 5, 0.0f, ""},
  };
  ASSERT_TRUE(PreferenceStore::Open(dir));
  for (const auto& c : cases) {
    if (c.kind == Int) PreferenceStore::SetInt(c.key, c.i);
    if (c.kind == Float) PreferenceStore::SetFloat(c.key, c.f);
    if (c.kind == Text) PreferenceStore::SetString(c.key, c.s);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("key \"") + c.key + "\"");
    EXPECT_EQ(PreferenceStore::HasKey(c.key), c.kind != None);
    EXPECT_EQ(PreferenceStore::GetInt(c.key), c.kind == Int ? c.i : 0);
    EXPECT_EQ(PreferenceStore::GetInt(c.key, 7), c.kind == Int ? c.i : 7);
    EXPECT_EQ(PreferenceStore::GetFloat(c.key), c.kind == Float ? c.f : 0.0f);
    EXPECT_EQ(PreferenceStore::GetFloat(c.key, 1.5f), c.kind == Float ? c.f : 1.5f);
    EXPECT_EQ(PreferenceStore::GetString(c.key), c.kind == Text ? c.s : "");
    EXPECT_EQ(PreferenceStore::GetString(c.key, "def"), c.kind == Text ? c.s : "def");
  }
  EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
}

TEST_F(PreferenceStoreTest, ASetOfAnotherTypeReplacesTheValueAndItsType) {
  ASSERT_TRUE(PreferenceStore::Open(dir));
  PreferenceStore::SetInt("k", 3);
  PreferenceStore::SetString("k", "tiga");
  EXPECT_EQ(PreferenceStore::GetInt("k", -1), -1);
  EXPECT_EQ(PreferenceStore::GetString("k"), "tiga");
  PreferenceStore::SetFloat("k", 2.5f);
  EXPECT_EQ(PreferenceStore::GetString("k", "none"), "none");
  EXPECT_EQ(PreferenceStore::GetInt("k", -1), -1);  // not a whole number
  EXPECT_EQ(PreferenceStore::GetFloat("k"), 2.5f);
  PreferenceStore::SetInt("k", 4);
  EXPECT_EQ(PreferenceStore::GetFloat("k", -1.0f), -1.0f);
  EXPECT_EQ(PreferenceStore::GetInt("k"), 4);
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllRemoveKeys) {
  ASSERT_TRUE(PreferenceStore::Open(dir));
  PreferenceStore::SetInt("a", 1);
  PreferenceStore::SetFloat("b", 2.0f);
  PreferenceStore::SetString("c", "3");
  PreferenceStore::DeleteKey("b");
  PreferenceStore::DeleteKey("never set");
  EXPECT_TRUE(PreferenceStore::HasKey("a"));
  EXPECT_FALSE(PreferenceStore::HasKey("b"));
  EXPECT_EQ(PreferenceStore::GetFloat("b", 9.0f), 9.0f);
  EXPECT_TRUE(PreferenceStore::HasKey("c"));

  PreferenceStore::DeleteAll();
  for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(PreferenceStore::HasKey(key)) << key;
  PreferenceStore::SetInt("a", 5);
  EXPECT_EQ(PreferenceStore::GetInt("a"), 5);

  PreferenceStore::Close();
  ASSERT_TRUE(PreferenceStore::Open(dir));
  EXPECT_EQ(PreferenceStore::GetInt("a"), 5);
  EXPECT_FALSE(PreferenceStore::HasKey("c"));
  EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
}

// Keys and texts go in as bound parameters: quotes and SQL in them are plain text, and text is kept
// as UTF-8 text in typed rows that the sqlite3 tool can read.
TEST_F(PreferenceStoreTest, ReopeningKeepsValuesUnderAnyKeyText) {
  const std::vector<std::string> keys = {
      "Hat Skin Id 3", "it's \"quoted\"", "'; DROP TABLE prefs; --", "x' OR '1'='1", "🦉 burung hantu", "a\\b%_"};
  ASSERT_TRUE(PreferenceStore::Open(dir));
  EXPECT_EQ(PreferenceStore::path(), File());
  for (size_t i = 0; i < keys.size(); ++i) PreferenceStore::SetString(keys[i], keys[(i + 1) % keys.size()]);
  PreferenceStore::SetInt("int", -8);
  PreferenceStore::SetFloat("float", 0.75f);
  PreferenceStore::Close();
  EXPECT_EQ(PreferenceStore::path(), "");
  EXPECT_FALSE(PreferenceStore::HasKey("int"));  // closed: an empty store in memory

  ASSERT_TRUE(PreferenceStore::Open(dir));
  for (size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(PreferenceStore::GetString(keys[i]), keys[(i + 1) % keys.size()]) << keys[i];
  EXPECT_EQ(PreferenceStore::GetInt("int"), -8);
  EXPECT_EQ(PreferenceStore::GetFloat("float"), 0.75f);
  PreferenceStore::Close();

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(value), value FROM prefs WHERE key = ?1", -1, &s, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(s, 1, "🦉 burung hantu", -1, SQLITE_STATIC);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "text");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), "a\\b%_");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// A set is committed before it returns: a process killed right after it keeps the value.
TEST_F(PreferenceStoreTest, AValueSetJustBeforeAKillSurvives) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!PreferenceStore::Open(dir)) _exit(2);
    PreferenceStore::SetInt("Total Star Collected", 17);
    PreferenceStore::SetString("High Score Name Pecahkan Belon", "Siti");
    raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  EXPECT_TRUE(fs::exists(File() + "-wal"));  // no clean close: the values are only in the log

  ASSERT_TRUE(PreferenceStore::Open(dir));
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 17);
  EXPECT_EQ(PreferenceStore::GetString("High Score Name Pecahkan Belon"), "Siti");
}

// Where shared memory cannot be had, the store runs without a -shm file: WAL with exclusive locking,
// or a rollback journal after whose commits the main file alone holds every value. Each journal
// keeps a value set just before a kill, and a store opened later with another journal keeps it.
TEST_F(PreferenceStoreTest, EachJournalKeepsAValueThroughAKillWithoutSharedMemoryWhereAsked) {
  using Journal = PreferenceStore::Journal;
  const struct Case {
    Journal journal;
    bool wal;        // a -wal file is left by the kill
    bool shm;        // a -shm file is made
    Journal reopen;  // the journal the next run asks for
  } cases[] = {
      {Journal::Wal, true, true, Journal::Rollback},
      {Journal::WalExclusive, true, false, Journal::WalExclusive},
      {Journal::Rollback, false, false, Journal::Wal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.journal));
    fs::remove_all(dir);
    fs::create_directories(dir);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (!PreferenceStore::Open(dir, c.journal)) _exit(2);
      PreferenceStore::SetInt("Total Star Collected", 9);
      PreferenceStore::SetInt("Total Star Collected", 10);
      raise(SIGKILL);
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    EXPECT_EQ(fs::exists(File() + "-wal"), c.wal);
    EXPECT_EQ(fs::exists(File() + "-shm"), c.shm);
    EXPECT_FALSE(fs::exists(File() + "-journal"));  // no commit was left half done
    if (!c.wal) {
      // What a browser copies to its storage is the main file alone.
      fs::remove_all(otherDir);
      fs::create_directories(otherDir);
      fs::copy_file(File(), otherDir + "/" + PreferenceStore::kFileName);
      ASSERT_TRUE(PreferenceStore::Open(otherDir, c.journal));
      EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 10);
    }

    ASSERT_TRUE(PreferenceStore::Open(dir, c.reopen));
    EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 10);
    PreferenceStore::SetInt("Total Star Collected", 11);
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(dir, c.journal));
    EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 11);
    PreferenceStore::Close();
    EXPECT_TRUE(DamagedCopies(dir).empty());
  }
  EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
}

// A host that keeps the data folder in memory hears of each change committed to the file, and of
// nothing else: not of reads, not of an in-memory store, not of a change that failed.
TEST_F(PreferenceStoreTest, EachCommittedChangeOnFileTellsTheStorageHost) {
  int heard = 0;
  StorageSync::SetHook([&heard] { ++heard; });
  PreferenceStore::SetInt("First Time", 1);  // in memory
  EXPECT_EQ(heard, 0);
  ASSERT_TRUE(PreferenceStore::Open(dir, PreferenceStore::Journal::Rollback));
  PreferenceStore::SetInt("Total Star Collected", 3);
  PreferenceStore::SetFloat("Music Volume", 0.5f);
  PreferenceStore::SetString("High Score Name Tangkap Ikan", "Ali");
  EXPECT_EQ(heard, 3);
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 3);
  EXPECT_TRUE(PreferenceStore::HasKey("Music Volume"));
  EXPECT_EQ(heard, 3);
  PreferenceStore::DeleteKey("Music Volume");
  PreferenceStore::DeleteAll();
  EXPECT_EQ(heard, 5);
  // A change that cannot be committed (the table is gone under the store) says nothing.
  Exec(File(), "DROP TABLE prefs");
  PreferenceStore::SetInt("Total Star Collected", 4);
  EXPECT_EQ(heard, 5);
  EXPECT_TRUE(Log::Contains("PreferenceStore: could not set \"Total Star Collected\""));
  StorageSync::SetHook(nullptr);
}

// After Save the main file alone holds every value: copied without its -wal it still reads back.
TEST_F(PreferenceStoreTest, SaveWritesTheValuesIntoTheMainFile) {
  ASSERT_TRUE(PreferenceStore::Open(dir));
  PreferenceStore::SetInt("Total Star Collected", 25);
  PreferenceStore::Save();
  fs::copy_file(File(), otherDir + "/" + PreferenceStore::kFileName);
  PreferenceStore::Close();

  ASSERT_TRUE(PreferenceStore::Open(otherDir));
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 25);
  EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
}

TEST_F(PreferenceStoreTest, BeforeOpenTheStoreLivesInMemory) {
  EXPECT_EQ(PreferenceStore::path(), "");
  PreferenceStore::SetInt("First Time", 1);
  PreferenceStore::SetString("Music Pause", "false");
  PreferenceStore::Save();
  EXPECT_EQ(PreferenceStore::GetInt("First Time"), 1);
  EXPECT_EQ(PreferenceStore::GetString("Music Pause"), "false");
  PreferenceStore::Close();
  EXPECT_FALSE(PreferenceStore::HasKey("First Time"));
  EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
}

// Each damaged store is renamed aside with its companions, said in one log line naming both paths,
// and a fresh store starts in its place.
TEST_F(PreferenceStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> damage;
  };
  const std::vector<Case> cases = {
      {"garbage bytes",
       [](const std::string& file) {
         WriteBytes(file, std::string("this is not a database \x01\x02\xff", 26) + std::string(5000, 'x'));
         WriteBytes(file + "-wal", "stale log");
       }},
      {"a table with other columns",
       [](const std::string& file) { Exec(file, "CREATE TABLE prefs(name TEXT, number INTEGER)"); }},
      {"another program's tables",
       [](const std::string& file) { Exec(file, "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT)"); }},
      {"an overwritten page",
       [](const std::string& file) {
         PreferenceStore::Open(fs::path(file).parent_path().string());
         for (int i = 0; i < 300; ++i) PreferenceStore::SetString("key " + std::to_string(i), std::string(50, 'v'));
         PreferenceStore::Close();
         WriteBytes(file, std::string(4096, '\xa5'), 4096);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    Log::Clear();
    c.damage(File());
    const std::string damagedBytes = ReadBytes(File());

    ASSERT_TRUE(PreferenceStore::Open(dir));
    EXPECT_EQ(PreferenceStore::path(), File());
    std::vector<std::string> copies = DamagedCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    const std::string& aside = copies[0];
    EXPECT_TRUE(ReadBytes(aside) == damagedBytes);  // untouched, not even switched to WAL
    if (std::string(c.what) == "garbage bytes") {
      EXPECT_EQ(ReadBytes(aside + "-wal"), "stale log");
    }
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find(File() + " is damaged"), std::string::npos) << Log::Lines()[0];
    EXPECT_NE(Log::Lines()[0].find("moved it to " + aside), std::string::npos) << Log::Lines()[0];

    EXPECT_FALSE(PreferenceStore::HasKey("key 1"));
    PreferenceStore::SetInt("Total Star Collected", 3);
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(dir));
    EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 3);
    EXPECT_EQ(Log::Lines().size(), 1u);
    PreferenceStore::Close();
  }
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeMadeKeepsTheSessionInMemory) {
  WriteBytes(dir + "/plain file", "x");
  const std::string bad = dir + "/plain file/data";
  EXPECT_FALSE(PreferenceStore::Open(bad));
  EXPECT_EQ(PreferenceStore::path(), "");
  EXPECT_TRUE(Log::Contains("PreferenceStore: cannot create the folder " + bad));
  PreferenceStore::SetInt("Sfx Status", 1);
  EXPECT_EQ(PreferenceStore::GetInt("Sfx Status"), 1);
}

// A store in a folder that became read-only still shows its values; changes stay in memory and the
// file is left as it was.
TEST_F(PreferenceStoreTest, AReadOnlyFolderKeepsTheStoredValuesReadable) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders (the next test runs as root)";
  ASSERT_TRUE(PreferenceStore::Open(dir));
  PreferenceStore::SetInt("Total Star Collected", 40);
  PreferenceStore::Close();
  ASSERT_EQ(chmod(dir.c_str(), 0555), 0);

  EXPECT_FALSE(PreferenceStore::Open(dir));
  EXPECT_TRUE(Log::Contains("PreferenceStore: cannot use " + File()));
  EXPECT_EQ(PreferenceStore::path(), "");
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 40);
  PreferenceStore::SetInt("Total Star Collected", 41);
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 41);
  PreferenceStore::Close();

  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  EXPECT_TRUE(DamagedCopies(dir).empty());
  ASSERT_TRUE(PreferenceStore::Open(dir));
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 40);
}

// Where no store can be written at all, for root too (a data folder under a regular file): the
// session keeps its values in memory, says so, and writes nothing anywhere.
TEST_F(PreferenceStoreTest, AFolderThatCannotBeMadeKeepsTheSessionInMemoryAndWritesNothing) {
  const std::string blocker = dir + "/not-a-folder";
  std::ofstream(blocker) << "keep me";
  const std::string folder = blocker + "/data";

  EXPECT_FALSE(PreferenceStore::Open(folder));
  EXPECT_TRUE(Log::Contains("PreferenceStore: cannot create the folder " + folder));
  EXPECT_EQ(PreferenceStore::path(), "");
  PreferenceStore::SetInt("Total Star Collected", 41);
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 41);
  PreferenceStore::Close();
  EXPECT_EQ(ReadBytes(blocker), "keep me");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A store left by a kill: committed rows still in its -wal, the main file without them.
void StoreWithRowsInItsLog(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  int persist = 1;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  ASSERT_GT(fs::file_size(file + "-wal"), 0u);
}

int AsideRows(const std::string& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs_aside WHERE key = ?1", -1, &s, nullptr);
  sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_STATIC);
  int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
  sqlite3_finalize(s);
  sqlite3_close(db);
  return n;
}

// Damaged and odd stores: what each keeps, what it logs, and that nothing readable is lost. (The
// damaged files that are moved aside are the test above.)
TEST_F(PreferenceStoreTest, OddStoresKeepEveryValueTheyCanAndSaySo) {
  const char* kStars = "Total Star Collected";
  const char* kTyped = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> make;
    bool onFile;     // Open's answer
    int stars;       // what the star total reads as
    const char* log; // a line that must be there ("" for none at all)
  };
  const std::vector<Case> cases = {
      {"the total as the text \"42\"",
       [&](const std::string& f) { Exec(f, (std::string(kTyped) + "INSERT INTO prefs VALUES('Total Star Collected', 3, '42')").c_str()); },
       true, 42, "holds the text \"42\"; read as a whole number"},
      {"the total as the real 42.0",
       [&](const std::string& f) { Exec(f, (std::string(kTyped) + "INSERT INTO prefs VALUES('Total Star Collected', 2, 42.0)").c_str()); },
       true, 42, "holds 42.000000; read as a whole number"},
      {"a total beyond the int range",
       [&](const std::string& f) { Exec(f, (std::string(kTyped) + "INSERT INTO prefs VALUES('Total Star Collected', 1, 5000000000)").c_str()); },
       true, INT_MAX, "holds 5000000000, beyond the range of a whole number"},
      {"an older, untyped layout",
       [&](const std::string& f) {
         Exec(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);"
                 "INSERT INTO prefs VALUES('Total Star Collected', 42), ('Music Volume', 0.5), ('Skin 1', 'unlock')");
       },
       true, 42, "brought from the untyped layout to layout 2"},
      {"the first layout, without prefs_aside",
       [&](const std::string& f) { Exec(f, (std::string(kTyped) + "INSERT INTO prefs VALUES('Total Star Collected', 1, 42)").c_str()); },
       true, 42, "brought from layout 0 to layout 2"},
      {"a newer layout with more columns and tables",
       [&](const std::string& f) {
         Exec(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, profile INTEGER);"
                 "CREATE TABLE answers(asked TEXT, chosen TEXT);"
                 "INSERT INTO prefs VALUES('Total Star Collected', 1, 42, 1); PRAGMA user_version = 9");
       },
       true, 42, "written by a newer version of the game (layout 9); its values are used as they are"},
      {"a newer layout this game cannot read",
       [&](const std::string& f) { Exec(f, "CREATE TABLE prefs(k, v); INSERT INTO prefs VALUES(1, 2); PRAGMA user_version = 9"); },
       false, 0, "in a form this one cannot read; it is left as it is"},
      {"a -wal without its database",
       [&](const std::string& f) {
         StoreWithRowsInItsLog(f, (std::string(kTyped) + "INSERT INTO prefs VALUES('Total Star Collected', 1, 42)").c_str());
         fs::remove(f);
         fs::remove(f + "-shm");
       },
       true, 0, "-wal has no database beside it; kept it as " },
      {"an empty file", [&](const std::string& f) { WriteBytes(f, ""); }, true, 0, ""},
      {"a -shm that cannot be made, with rows in the -wal",
       [&](const std::string& f) {
         StoreWithRowsInItsLog(f, (std::string(kTyped) + "INSERT INTO prefs VALUES('Total Star Collected', 1, 42)").c_str());
         fs::remove(f + "-shm");
         fs::create_directory(f + "-shm");
       },
       false, 42, "its values are read into memory and changes this session will not be kept"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    Log::Clear();
    c.make(File());
    const std::string before = ReadBytes(File());
    EXPECT_EQ(PreferenceStore::Open(dir), c.onFile);
    EXPECT_EQ(PreferenceStore::GetInt(kStars), c.stars);
    EXPECT_EQ(PreferenceStore::GetInt(kStars), c.stars);
    if (*c.log) {  // said once, not at each read
      EXPECT_EQ(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                              [&](const std::string& line) { return line.find(c.log) != std::string::npos; }),
                1)
          << testing::PrintToString(Log::Lines());
    }
    if (!*c.log) {
      EXPECT_TRUE(Log::Lines().empty()) << testing::PrintToString(Log::Lines());
    }
    EXPECT_TRUE(DamagedCopies(dir).empty());
    if (std::string(c.what) == "an older, untyped layout") {
      EXPECT_EQ(PreferenceStore::GetFloat("Music Volume"), 0.5f);
      EXPECT_EQ(PreferenceStore::GetString("Skin 1"), "unlock");
    }
    const bool leftAlone = !c.onFile && c.stars == 0;  // a newer store this game cannot read
    if (leftAlone) {
      EXPECT_TRUE(ReadBytes(File()) == before);
    }
    if (c.onFile) {
      // The next award builds on what was read, and survives a restart.
      EXPECT_TRUE(PreferenceStore::SetInt(kStars, c.stars == INT_MAX ? 7 : c.stars + 3));
      PreferenceStore::Close();
      ASSERT_TRUE(PreferenceStore::Open(dir));
      EXPECT_EQ(PreferenceStore::GetInt(kStars), c.stars == INT_MAX ? 7 : c.stars + 3);
      if (c.stars == INT_MAX) {
        EXPECT_EQ(AsideRows(File(), kStars), 1);  // the wide value is kept
      }
    }
    if (std::string(c.what) == "a -wal without its database") {
      bool kept = false;
      for (const auto& e : fs::directory_iterator(dir))
        kept |= e.path().filename().string().starts_with("prefs.sqlite3-wal.orphan-");
      EXPECT_TRUE(kept);
    }
    PreferenceStore::Close();
  }
}

TEST_F(PreferenceStoreTest, AValueNoReaderCanUseIsKeptAsideBeforeItIsReplaced) {
  Exec(File(), "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
               "INSERT INTO prefs VALUES('Total Star Collected', 1, 'banyak'), ('Skin 1', 3, x'00ff')");
  ASSERT_TRUE(PreferenceStore::Open(dir));
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected", -1), -1);
  EXPECT_TRUE(Log::Contains("\"Total Star Collected\" holds the text \"banyak\", which no reader can use; it is kept as it is"));
  EXPECT_EQ(PreferenceStore::GetString("Skin 1", "none"), "none");
  EXPECT_TRUE(PreferenceStore::SetInt("Total Star Collected", 3));
  EXPECT_TRUE(PreferenceStore::SetString("Skin 1", "unlock"));
  EXPECT_TRUE(Log::Contains("kept it in prefs_aside before writing the new value"));
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 3);
  PreferenceStore::Close();
  EXPECT_EQ(AsideRows(File(), "Total Star Collected"), 1);
  EXPECT_EQ(AsideRows(File(), "Skin 1"), 1);
  // A value that reads fine is simply replaced.
  ASSERT_TRUE(PreferenceStore::Open(dir));
  PreferenceStore::SetInt("Total Star Collected", 4);
  PreferenceStore::Close();
  EXPECT_EQ(AsideRows(File(), "Total Star Collected"), 1);
}

// A full disk: the set says so and logs it, the value before is still there, and once there is
// room again the store goes on.
TEST_F(PreferenceStoreTest, AFullDiskRefusesTheSetAndKeepsTheValueBefore) {
  test::FaultyDisk disk;
  ASSERT_TRUE(PreferenceStore::Open(dir));
  ASSERT_TRUE(PreferenceStore::SetInt("Total Star Collected", 40));
  disk.SetFull(true);
  EXPECT_FALSE(PreferenceStore::SetInt("Total Star Collected", 43));
  EXPECT_FALSE(PreferenceStore::SetString("Hat Skin Id 2", "1"));
  EXPECT_GT(disk.refusedWrites(), 0);
  EXPECT_TRUE(Log::Contains("PreferenceStore: could not set \"Total Star Collected\""));
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 40);
  EXPECT_FALSE(PreferenceStore::HasKey("Hat Skin Id 2"));
  disk.SetFull(false);
  EXPECT_TRUE(PreferenceStore::SetInt("Total Star Collected", 43));
  PreferenceStore::Close();
  ASSERT_TRUE(PreferenceStore::Open(dir));
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 43);
}

}  // namespace
}  // namespace tunas
