#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/core/Log.h"

namespace tunas {
namespace {
namespace fs = std::filesystem;

// What a row holds; a read of another type gives the caller's default.
enum class ValueType : int { Int = 1, Float = 2, Text = 3 };

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
// PRAGMA table_info of that table as name:pk pairs.
constexpr const char* kExpectedColumns = "key:1,type:0,value:0";

bool IsDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// An open database with the statements every call reuses.
struct Connection {
  sqlite3* db = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    for (sqlite3_stmt* s : {set, get, has, del, delAll}) sqlite3_finalize(s);
    sqlite3_close(db);
  }
};

// A usable connection, or why there is none and whether the file itself is bad.
struct Opened {
  std::unique_ptr<Connection> conn;
  bool damaged = false;
  std::string why;
};

Opened Failure(sqlite3* db, int rc, const std::string& doing) {
  return {nullptr, IsDamage(rc), doing + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

// Runs sql and gives the first column of its first row as text ("" without a row).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  out.clear();
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      if (const unsigned char* text = sqlite3_column_text(s, 0)) out = reinterpret_cast<const char*>(text);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(s);
  return rc;
}

// Why the database is not a preference store ("" when it is one or is empty); rc tells a read error.
std::string SchemaProblem(sqlite3* db, int& rc) {
  std::string text;
  rc = QueryText(
      db, "SELECT count(*) FROM sqlite_schema WHERE name NOT IN ('prefs', 'sqlite_autoindex_prefs_1')",
      text);
  if (rc != SQLITE_OK) return "reading the schema: " + std::string(sqlite3_errmsg(db));
  if (text != "0") return "it holds tables that are not preferences";
  rc = QueryText(db, "SELECT group_concat(name || ':' || pk) FROM pragma_table_info('prefs')", text);
  if (rc != SQLITE_OK) return "reading the table: " + std::string(sqlite3_errmsg(db));
  if (!text.empty() && text != kExpectedColumns) return "its table has the columns " + text;
  return "";
}

// Creates the table in an empty database and prepares the statements.
Opened Prepare(std::unique_ptr<Connection> c) {
  sqlite3* db = c->db;
  int rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Failure(db, rc, "creating the table");
  const struct {
    sqlite3_stmt** slot;
    const char* sql;
  } statements[] = {
      {&c->set, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
      {&c->get, "SELECT type, value FROM prefs WHERE key = ?1"},
      {&c->has, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&c->del, "DELETE FROM prefs WHERE key = ?1"},
      {&c->delAll, "DELETE FROM prefs"},
  };
  for (const auto& st : statements) {
    rc = sqlite3_prepare_v3(db, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.slot, nullptr);
    if (rc != SQLITE_OK) return Failure(db, rc, "preparing statements");
  }
  return {std::move(c), false, ""};
}

// While keep is on, closing neither checkpoints nor deletes the -wal, so a file that turns out to be
// damaged is moved aside exactly as it was found.
void KeepOnClose(sqlite3* db, bool keep) {
  int persist = keep ? 1 : 0;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, persist, nullptr);
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

// Nothing is written to the file until it is known to be a preference store (or empty).
Opened OpenFile(const std::string& file) {
  auto c = std::make_unique<Connection>();
  int rc = sqlite3_open_v2(file.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Failure(c->db, rc, "opening");
  KeepOnClose(c->db, true);
  sqlite3_extended_result_codes(c->db, 1);
  sqlite3_busy_timeout(c->db, 2000);  // a second copy of the game may hold the file for a moment
  std::string text;
  rc = QueryText(c->db, "PRAGMA quick_check", text);
  if (rc != SQLITE_OK) return Failure(c->db, rc, "checking");
  if (text != "ok") return {nullptr, true, "check: " + text};
  std::string problem = SchemaProblem(c->db, rc);
  if (!problem.empty()) return {nullptr, rc == SQLITE_OK || IsDamage(rc), problem};
  KeepOnClose(c->db, false);
  rc = QueryText(c->db, "PRAGMA journal_mode=WAL", text);
  if (rc != SQLITE_OK) return Failure(c->db, rc, "switching to WAL");
  if (text != "wal") return {nullptr, false, "the journal stays in mode " + text};
  rc = sqlite3_exec(c->db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Failure(c->db, rc, "setting synchronous");
  return Prepare(std::move(c));
}

std::unique_ptr<Connection> OpenMemory() {
  auto c = std::make_unique<Connection>();
  if (sqlite3_open_v2(":memory:", &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return nullptr;
  return Prepare(std::move(c)).conn;
}

bool CopyInto(sqlite3* dest, const std::string& source, int flags) {
  sqlite3* from = nullptr;
  bool ok = sqlite3_open_v2(source.c_str(), &from, flags, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", from, "main");
    ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
  }
  sqlite3_close(from);
  return ok;
}

// An in-memory copy of a store that can be read but not written, or null when it cannot be read.
std::unique_ptr<Connection> CopyToMemory(const std::string& file) {
  auto c = std::make_unique<Connection>();
  if (sqlite3_open_v2(":memory:", &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return nullptr;
  // A read-only folder without the -shm file can only be read with the file taken as unchanging.
  std::string uri = "file:";
  for (char ch : file) {
    if (ch == '%' || ch == '?' || ch == '#') {
      static const char hex[] = "0123456789abcdef";
      uri += '%';
      uri += hex[(ch >> 4) & 15];
      uri += hex[ch & 15];
    } else {
      uri += ch;
    }
  }
  uri += "?immutable=1";
  bool ok = CopyInto(c->db, file, SQLITE_OPEN_READONLY) ||
            CopyInto(c->db, uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  int rc = SQLITE_OK;
  return ok && SchemaProblem(c->db, rc).empty() ? Prepare(std::move(c)).conn : nullptr;
}

// Renames a damaged store, with its -wal and -shm, to file.damaged-YYYYmmdd-HHMMSS; returns the new
// name, or "" and why when it could not be moved (then nothing may start over it).
std::string MoveAside(const std::string& file, std::string& why) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::string aside = file + ".damaged-" + stamp;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = file + ".damaged-" + stamp + "-" + std::to_string(n);
  fs::rename(file, aside, ec);
  for (const char* companion : {"-wal", "-shm"}) {
    std::error_code missing;
    if (!ec && fs::exists(file + companion, missing)) fs::rename(file + companion, aside + companion, ec);
  }
  if (ec) {
    why = ec.message();
    return "";
  }
  return aside;
}

struct StoreState {
  std::unique_ptr<Connection> conn;
  std::string path;
};

StoreState& State() {
  static StoreState s;
  return s;
}

// The open store; an in-memory one until a file is opened. Null only when SQLite cannot allocate.
Connection* Current() {
  auto& s = State();
  if (!s.conn) s.conn = OpenMemory();
  return s.conn.get();
}

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  // An empty view may carry no data pointer, which SQLite would bind as NULL.
  sqlite3_bind_text64(s, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// One use of a statement with the key bound as ?1; leaves the statement reset for the next use.
class KeyedUse {
 public:
  KeyedUse(sqlite3_stmt* s, std::string_view key) : s_(s) { BindText(s, 1, key); }
  KeyedUse(const KeyedUse&) = delete;
  KeyedUse& operator=(const KeyedUse&) = delete;
  ~KeyedUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

void LogFailure(const char* doing, std::string_view key, sqlite3* db) {
  Log::Error("PreferenceStore: could not " + std::string(doing) + " \"" + std::string(key) + "\" (" +
             sqlite3_errmsg(db) + ")");
}

template <class BindValue>
void Write(std::string_view key, ValueType type, BindValue bindValue) {
  Connection* c = Current();
  if (!c) return;
  KeyedUse use(c->set, key);
  sqlite3_bind_int(use.get(), 2, static_cast<int>(type));
  bindValue(use.get());
  if (sqlite3_step(use.get()) != SQLITE_DONE) LogFailure("set", key, c->db);
}

// The value under key when its row holds type in the SQLite storage class storage; def otherwise.
template <class T, class Take>
T Read(std::string_view key, ValueType type, int storage, T def, Take take) {
  Connection* c = Current();
  if (!c) return def;
  KeyedUse use(c->get, key);
  sqlite3_stmt* s = use.get();
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW && sqlite3_column_int(s, 0) == static_cast<int>(type) &&
      sqlite3_column_type(s, 1) == storage)
    return take(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("read", key, c->db);
  return def;
}

}  // namespace

bool PreferenceStore::Open(const std::string& dataDir) {
  Close();
  if (dataDir.empty()) {
    Log::Error("PreferenceStore: no data folder given; preferences are kept in memory this session");
    return false;
  }
  auto& s = State();
  const std::string file = (fs::path(dataDir) / kFileName).string();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    Log::Error("PreferenceStore: cannot create the folder " + dataDir + " (" + ec.message() +
               "); preferences are kept in memory this session");
    return false;
  }
  Opened opened = OpenFile(file);
  if (!opened.conn && opened.damaged) {
    std::string why;
    std::string aside = MoveAside(file, why);
    if (aside.empty()) {
      Log::Error("PreferenceStore: " + file + " is damaged (" + opened.why + ") and could not be moved aside (" +
                 why + "); preferences are kept in memory this session");
      return false;
    }
    Log::Error("PreferenceStore: " + file + " is damaged (" + opened.why + "); moved it to " + aside +
               " and started a fresh store");
    opened = OpenFile(file);
  }
  if (!opened.conn) {
    // The file may still be readable (a read-only folder): keep its values for this session.
    if (!opened.damaged) s.conn = CopyToMemory(file);
    Log::Error("PreferenceStore: cannot use " + file + " (" + opened.why + "); " +
               (s.conn ? "its values are read into memory and changes this session will not be kept"
                       : "preferences are kept in memory this session"));
    return false;
  }
  s.conn = std::move(opened.conn);
  s.path = file;
  return true;
}

void PreferenceStore::Close() {
  auto& s = State();
  s.conn.reset();
  s.path.clear();
}

const std::string& PreferenceStore::path() { return State().path; }

void PreferenceStore::SetInt(std::string_view key, int value) {
  Write(key, ValueType::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

int PreferenceStore::GetInt(std::string_view key, int def) {
  return Read(key, ValueType::Int, SQLITE_INTEGER, def, [](sqlite3_stmt* s) { return sqlite3_column_int(s, 1); });
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  Write(key, ValueType::Float, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

float PreferenceStore::GetFloat(std::string_view key, float def) {
  return Read(key, ValueType::Float, SQLITE_FLOAT, def,
              [](sqlite3_stmt* s) { return static_cast<float>(sqlite3_column_double(s, 1)); });
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Write(key, ValueType::Text, [value](sqlite3_stmt* s) { BindText(s, 3, value); });
}

std::string PreferenceStore::GetString(std::string_view key, std::string def) {
  return Read(key, ValueType::Text, SQLITE_TEXT, std::move(def), [](sqlite3_stmt* s) {
    const unsigned char* text = sqlite3_column_text(s, 1);
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, 1)));
  });
}

bool PreferenceStore::HasKey(std::string_view key) {
  Connection* c = Current();
  if (!c) return false;
  KeyedUse use(c->has, key);
  int rc = sqlite3_step(use.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("look up", key, c->db);
  return rc == SQLITE_ROW;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  Connection* c = Current();
  if (!c) return;
  KeyedUse use(c->del, key);
  if (sqlite3_step(use.get()) != SQLITE_DONE) LogFailure("delete", key, c->db);
}

void PreferenceStore::DeleteAll() {
  Connection* c = Current();
  if (!c) return;
  if (sqlite3_step(c->delAll) != SQLITE_DONE)
    Log::Error(std::string("PreferenceStore: could not delete all keys (") + sqlite3_errmsg(c->db) + ")");
  sqlite3_reset(c->delAll);
}

void PreferenceStore::Save() {
  auto& s = State();
  if (!s.conn || s.path.empty()) return;  // in memory there is nothing to write
  int rc = sqlite3_wal_checkpoint_v2(s.conn->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK)
    Log::Error("PreferenceStore: could not write " + s.path + " (" + sqlite3_errmsg(s.conn->db) + ")");
}

}  // namespace tunas
