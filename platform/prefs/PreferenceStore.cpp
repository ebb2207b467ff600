#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <system_error>

#include "platform/core/DecimalText.h"
#include "platform/core/Log.h"
#include "platform/services/Files.h"
#include "platform/services/StorageSync.h"

namespace tunas {
namespace {
namespace fs = std::filesystem;

// What a row holds, in its type column.
enum class ValueType : int { Int = 1, Float = 2, Text = 3 };

constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
    "CREATE TABLE IF NOT EXISTS prefs_aside(key TEXT NOT NULL, type INTEGER, value, kept TEXT NOT NULL, "
    "why TEXT NOT NULL);"
    // The child's answers, for the grown-ups' report (AnswerLog reads and writes them).
    "CREATE TABLE IF NOT EXISTS answers(id INTEGER PRIMARY KEY, at INTEGER NOT NULL, game TEXT NOT NULL, "
    "topic TEXT NOT NULL, asked TEXT NOT NULL, chosen TEXT NOT NULL, correct INTEGER NOT NULL, ms INTEGER NOT NULL)";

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
  sqlite3_stmt* delAside = nullptr;
  sqlite3_stmt* aside = nullptr;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    for (sqlite3_stmt* s : {set, get, has, del, delAll, delAside, aside}) sqlite3_finalize(s);
    sqlite3_close(db);
  }
};

// A usable connection, or why there is none: the file is bad (move it aside) or it is a store this
// game cannot read but must not touch (a newer layout).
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

// Runs statements in one transaction: all of them or none.
int Transaction(sqlite3* db, const std::string& sql) {
  int rc = sqlite3_exec(db, ("BEGIN IMMEDIATE;" + sql + ";COMMIT").c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

// The layouts a store has had: "key:1,value:0" (no type column, each value's own storage class
// told its type), then "key:1,type:0,value:0" (user_version 0), then the same with prefs_aside
// (user_version 2). A newer game may add columns and tables; this one uses them as they are.
struct Layout {
  int version = 0;
  std::string columns;  // PRAGMA table_info of prefs as name:pk pairs; empty without the table
  bool otherTables = false;
};

int ReadLayout(sqlite3* db, Layout& out) {
  std::string text;
  int rc = QueryText(db, "PRAGMA user_version", text);
  if (rc != SQLITE_OK) return rc;
  out.version = std::atoi(text.c_str());
  rc = QueryText(db, "SELECT group_concat(name || ':' || pk) FROM pragma_table_info('prefs')", out.columns);
  if (rc != SQLITE_OK) return rc;
  rc = QueryText(db,
                 "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name NOT IN ('prefs', 'prefs_aside', "
                 "'answers')",
                 text);
  out.otherTables = text != "0";
  return rc;
}

bool HasColumns(const std::string& columns, std::initializer_list<const char*> names) {
  std::string list = "," + columns + ",";
  for (const char* n : names)
    if (list.find("," + std::string(n) + ":") == std::string::npos) return false;
  return true;
}

// Why a store of this layout cannot be used ("" when it can, as it is or once migrated); `damaged`
// tells a file that is no store at all (moved aside) from a newer one this game must leave alone.
std::string Refusal(const Layout& layout, bool& damaged) {
  damaged = false;
  if (layout.version > PreferenceStore::kSchema) {
    if (HasColumns(layout.columns, {"key", "type", "value"})) return "";
    return "it was written by a newer version of the game (layout " + std::to_string(layout.version) +
           ") in a form this one cannot read; it is left as it is";
  }
  damaged = true;
  if (layout.columns.empty()) return layout.otherTables && layout.version == 0 ? "it holds tables that are not preferences" : "";
  if (layout.columns == "key:1,type:0,value:0" || layout.columns == "key:1,value:0") return "";
  return "its table has the columns " + layout.columns;
}

// Brings a usable store to this code's layout, keeping every value; false when SQLite refused.
bool Migrate(sqlite3* db, const Layout& layout, const std::string& label) {
  const std::string setVersion = ";PRAGMA user_version = " + std::to_string(PreferenceStore::kSchema);
  const std::string to = " to layout " + std::to_string(PreferenceStore::kSchema);
  if (layout.version > PreferenceStore::kSchema) {
    Log::Info("PreferenceStore: " + label + " was written by a newer version of the game (layout " +
              std::to_string(layout.version) + "); its values are used as they are");
    return sqlite3_exec(db, kCreateTables, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  if (layout.version == PreferenceStore::kSchema) return true;
  if (layout.columns.empty()) return Transaction(db, kCreateTables + setVersion) == SQLITE_OK;
  if (layout.columns == "key:1,value:0") {
    // Each value's own storage class tells its type.
    bool ok = Transaction(db,
                          "ALTER TABLE prefs RENAME TO prefs_untyped;" + std::string(kCreateTables) +
                              ";INSERT INTO prefs(key, type, value) SELECT key, CASE typeof(value) WHEN 'integer' "
                              "THEN 1 WHEN 'real' THEN 2 ELSE 3 END, value FROM prefs_untyped;DROP TABLE prefs_untyped" +
                              setVersion) == SQLITE_OK;
    if (ok) Log::Info("PreferenceStore: " + label + " brought from the untyped layout" + to);
    return ok;
  }
  bool ok = Transaction(db, kCreateTables + setVersion) == SQLITE_OK;
  if (ok) Log::Info("PreferenceStore: " + label + " brought from layout " + std::to_string(layout.version) + to);
  return ok;
}

// Prepares the statements on a store of the current layout.
Opened Prepare(std::unique_ptr<Connection> c) {
  sqlite3* db = c->db;
  int rc = sqlite3_exec(db, kCreateTables, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Failure(db, rc, "creating the tables");
  const struct {
    sqlite3_stmt** slot;
    const char* sql;
  } statements[] = {
      {&c->set, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
      {&c->get, "SELECT type, value FROM prefs WHERE key = ?1"},
      {&c->has, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&c->del, "DELETE FROM prefs WHERE key = ?1"},
      {&c->delAll, "DELETE FROM prefs"},
      {&c->delAside, "DELETE FROM prefs_aside"},
      {&c->aside,
       "INSERT INTO prefs_aside(key, type, value, kept, why) SELECT key, type, value, datetime('now'), ?2 "
       "FROM prefs WHERE key = ?1"},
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

// The journal mode a Journal asks for, with the locking it needs set before the file is first read
// (a WAL file read with normal locking maps the shared -shm index).
struct JournalPragmas {
  const char* locking;
  const char* mode;
  const char* expected;
};
JournalPragmas PragmasOf(PreferenceStore::Journal journal) {
  switch (journal) {
    case PreferenceStore::Journal::WalExclusive: return {"PRAGMA locking_mode=EXCLUSIVE", "PRAGMA journal_mode=WAL", "wal"};
    case PreferenceStore::Journal::Rollback: return {nullptr, "PRAGMA journal_mode=DELETE", "delete"};
    case PreferenceStore::Journal::Wal: break;
  }
  return {nullptr, "PRAGMA journal_mode=WAL", "wal"};
}

// Nothing is written to the file until it is known to be a preference store (or empty).
Opened OpenFile(const std::string& file, PreferenceStore::Journal journal) {
  const JournalPragmas pragmas = PragmasOf(journal);
  auto c = std::make_unique<Connection>();
  int rc = sqlite3_open_v2(file.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Failure(c->db, rc, "opening");
  KeepOnClose(c->db, true);
  sqlite3_extended_result_codes(c->db, 1);
  sqlite3_busy_timeout(c->db, 2000);  // a second copy of the game may hold the file for a moment
  std::string text;
  if (pragmas.locking) {
    rc = QueryText(c->db, pragmas.locking, text);
    if (rc != SQLITE_OK) return Failure(c->db, rc, "setting the locking mode");
  }
  rc = QueryText(c->db, "PRAGMA quick_check", text);
  if (rc != SQLITE_OK) return Failure(c->db, rc, "checking");
  if (text != "ok") return {nullptr, true, "check: " + text};
  Layout layout;
  rc = ReadLayout(c->db, layout);
  if (rc != SQLITE_OK) return Failure(c->db, rc, "reading the layout");
  bool damaged = false;
  std::string refusal = Refusal(layout, damaged);
  if (!refusal.empty()) return {nullptr, damaged, refusal};
  KeepOnClose(c->db, false);
  rc = QueryText(c->db, pragmas.mode, text);
  if (rc != SQLITE_OK) return Failure(c->db, rc, "choosing the journal");
  if (text != pragmas.expected) return {nullptr, false, "the journal stays in mode " + text};
  rc = sqlite3_exec(c->db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Failure(c->db, rc, "setting synchronous");
  if (!Migrate(c->db, layout, file)) return Failure(c->db, sqlite3_errcode(c->db), "bringing it to the current layout");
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

// Where the -shm index cannot be made (a read-only folder), the store and its -wal are read from a
// copy in the temporary folder, so that rows committed to the -wal are seen too.
bool CopyThroughTemporary(sqlite3* dest, const std::string& file) {
  static std::atomic<unsigned> counter{0};
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  if (ec) return false;
  temp /= "tunas-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  fs::create_directories(temp, ec);
  bool ok = !ec;
  const fs::path copy = temp / PreferenceStore::kFileName;
  if (ok) fs::copy_file(file, copy, ec);
  ok = ok && !ec;
  std::error_code noWal;
  if (ok && fs::exists(file + "-wal", noWal)) {
    fs::copy_file(file + "-wal", copy.string() + "-wal", ec);
    ok = !ec;
  }
  ok = ok && CopyInto(dest, copy.string(), SQLITE_OPEN_READWRITE);
  fs::remove_all(temp, ec);
  return ok;
}

// An in-memory copy of a store that can be read but not written, or null when it cannot be read.
std::unique_ptr<Connection> CopyToMemory(const std::string& file) {
  auto c = std::make_unique<Connection>();
  if (sqlite3_open_v2(":memory:", &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return nullptr;
  if (!CopyInto(c->db, file, SQLITE_OPEN_READONLY) && !CopyThroughTemporary(c->db, file)) return nullptr;
  Layout layout;
  bool damaged = false;
  if (ReadLayout(c->db, layout) != SQLITE_OK || !Refusal(layout, damaged).empty() ||
      !Migrate(c->db, layout, file + " (read into memory)"))
    return nullptr;
  return Prepare(std::move(c)).conn;
}

// Renames a damaged store, with its -wal and -shm, to file.damaged-YYYYmmdd-HHMMSS; returns the new
// name, or "" and why when it could not be moved (then nothing may start over it).
std::string MoveAside(const std::string& file, std::string& why) {
  std::string aside = Files::MoveAside(file, "damaged", &why);
  if (aside.empty()) return "";
  for (const char* companion : {"-wal", "-shm"}) {
    std::error_code ec;
    if (fs::exists(file + companion, ec)) fs::rename(file + companion, aside + companion, ec);
    if (ec) {
      why = ec.message();
      return "";
    }
  }
  return aside;
}

// SQLite deletes a -wal that has no database beside it; it is kept aside first.
void KeepOrphanLog(const std::string& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  const bool noDatabase = ec || size == 0;
  std::error_code walEc;
  if (!noDatabase || fs::file_size(file + "-wal", walEc) == 0 || walEc) return;
  std::string why;
  std::string aside = Files::MoveAside(file + "-wal", "orphan", &why);
  std::error_code shmEc;
  fs::remove(file + "-shm", shmEc);
  Log::Error("PreferenceStore: " + file + "-wal has no database beside it; " +
             (aside.empty() ? "it could not be moved aside (" + why + ")" : "kept it as " + aside) +
             " and started a fresh store");
}

struct StoreState {
  std::unique_ptr<Connection> conn;
  std::string path;
  std::set<std::string> noted;  // keys whose odd values were logged this session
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

std::string Quote(std::string_view key) { return "\"" + std::string(key) + "\""; }

bool LogFailure(const char* doing, std::string_view key, sqlite3* db) {
  Log::Error("PreferenceStore: could not " + std::string(doing) + " " + Quote(key) + " (" + sqlite3_errmsg(db) + ")");
  return false;
}

void NoteOnce(std::string_view key, const std::string& line) {
  if (State().noted.insert(std::string(key)).second) Log::Info("PreferenceStore: " + Quote(key) + " " + line);
}

// A stored row as read.
struct Row {
  bool found = false;
  int type = 0;
  int storage = SQLITE_NULL;
  sqlite3_int64 whole = 0;
  double real = 0;
  std::string text;
};

Row ReadRow(Connection& c, std::string_view key) {
  Row row;
  KeyedUse use(c.get, key);
  sqlite3_stmt* s = use.get();
  int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) LogFailure("read", key, c.db);
    return row;
  }
  row.found = true;
  row.type = sqlite3_column_int(s, 0);
  row.storage = sqlite3_column_type(s, 1);
  if (row.storage == SQLITE_INTEGER) row.whole = sqlite3_column_int64(s, 1);
  if (row.storage == SQLITE_FLOAT) row.real = sqlite3_column_double(s, 1);
  if (row.storage == SQLITE_TEXT) {
    const unsigned char* text = sqlite3_column_text(s, 1);
    row.text.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, 1)));
  }
  return row;
}

std::string_view Trimmed(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (t.starts_with('+')) t.remove_prefix(1);
  return t;
}

// What a row shows a reader, for log lines.
std::string Shown(const Row& row) {
  switch (row.storage) {
    case SQLITE_INTEGER: return std::to_string(row.whole);
    case SQLITE_FLOAT: return std::to_string(row.real);
    case SQLITE_TEXT: return "the text \"" + row.text + "\"";
    case SQLITE_BLOB: return "raw bytes";
    default: return "nothing";
  }
}

// The row as a whole number, if it is one in any form; `exact` is false when it had to be clamped.
bool AsInt(const Row& row, int& out, bool& exact) {
  constexpr double kLimit = 9.2e18;
  sqlite3_int64 v = 0;
  if (row.storage == SQLITE_INTEGER) {
    v = row.whole;
  } else if (row.storage == SQLITE_FLOAT) {
    if (!std::isfinite(row.real) || row.real != std::floor(row.real) || std::abs(row.real) > kLimit) return false;
    v = static_cast<sqlite3_int64>(row.real);
  } else if (row.storage == SQLITE_TEXT) {
    std::string_view t = Trimmed(row.text);
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || end != t.data() + t.size() || (ec != std::errc() && ec != std::errc::result_out_of_range)) return false;
    if (ec == std::errc::result_out_of_range) v = t.starts_with('-') ? std::numeric_limits<sqlite3_int64>::min()
                                                                     : std::numeric_limits<sqlite3_int64>::max();
  } else {
    return false;
  }
  constexpr sqlite3_int64 lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  out = static_cast<int>(std::clamp(v, lo, hi));
  exact = v >= lo && v <= hi;
  return true;
}

// A whole number counts only in a row that says it holds a number (1 written for 1.0).
bool AsFloat(const Row& row, float& out) {
  double v = 0;
  if (row.storage == SQLITE_INTEGER && row.type == static_cast<int>(ValueType::Float)) {
    v = static_cast<double>(row.whole);
  } else if (row.storage == SQLITE_FLOAT) {
    v = row.real;
  } else if (row.storage == SQLITE_TEXT) {
    if (!DecimalText::Parse(Trimmed(row.text), v)) return false;
  } else {
    return false;
  }
  if (!std::isfinite(v)) return false;
  constexpr double kMax = std::numeric_limits<float>::max();
  out = static_cast<float>(std::clamp(v, -kMax, kMax));
  return true;
}

bool AsText(const Row& row, std::string& out) {
  if (row.storage == SQLITE_TEXT) {
    out = row.text;
    return true;
  }
  // A number in a row that says it holds text was written by some other hand: its digits are the text.
  if (row.type != static_cast<int>(ValueType::Text)) return false;
  if (row.storage == SQLITE_INTEGER) out = std::to_string(row.whole);
  else if (row.storage == SQLITE_FLOAT) out = std::to_string(row.real);
  else return false;
  return true;
}

// Whether the row reads as its own type: a row that does not was damaged by some other writer.
bool ReadsAsItself(const Row& row) {
  int i = 0;
  float f = 0;
  bool exact = true;
  std::string t;
  switch (static_cast<ValueType>(row.type)) {
    case ValueType::Int: return AsInt(row, i, exact);
    case ValueType::Float: return AsFloat(row, f);
    case ValueType::Text: return AsText(row, t);
  }
  return false;
}

// Whether replacing the row by a value of `type` loses nothing a reader of that type could see.
bool ReplaceableBy(const Row& row, ValueType type) {
  int i = 0;
  float f = 0;
  bool exact = true;
  std::string t;
  switch (type) {
    case ValueType::Int: return AsInt(row, i, exact) && exact;
    case ValueType::Float: return AsFloat(row, f);
    case ValueType::Text: return row.storage == SQLITE_TEXT;
  }
  return false;
}

const char* TypeName(ValueType type) {
  switch (type) {
    case ValueType::Int: return "a whole number";
    case ValueType::Float: return "a number";
    case ValueType::Text: return "a text";
  }
  return "a value";
}

// A change is in the file: a host that keeps the data folder in memory copies it out now.
void Committed() {
  if (!State().path.empty()) StorageSync::Written();
}

template <class BindValue>
bool Write(std::string_view key, ValueType type, BindValue bindValue) {
  Connection* c = Current();
  if (!c) return false;
  Row old = ReadRow(*c, key);
  const bool keepAside = old.found && !ReplaceableBy(old, type);
  if (keepAside && sqlite3_exec(c->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return LogFailure("set", key, c->db);
  bool ok = true;
  if (keepAside) {
    KeyedUse use(c->aside, key);
    const std::string why = std::string("replaced by ") + TypeName(type);
    BindText(use.get(), 2, why);
    ok = sqlite3_step(use.get()) == SQLITE_DONE;
  }
  if (ok) {
    KeyedUse use(c->set, key);
    sqlite3_bind_int(use.get(), 2, static_cast<int>(type));
    bindValue(use.get());
    ok = sqlite3_step(use.get()) == SQLITE_DONE;
  }
  if (keepAside) {
    ok = ok && sqlite3_exec(c->db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok && !sqlite3_get_autocommit(c->db)) sqlite3_exec(c->db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (!ok) return LogFailure("set", key, c->db);
  Committed();
  if (keepAside)
    Log::Info("PreferenceStore: " + Quote(key) + " held " + Shown(old) + ", which is not " + TypeName(type) +
              "; kept it in prefs_aside before writing the new value");
  return true;
}

// The row under key read with `as`; def when there is none or it cannot be read so. Conversions
// and rows that cannot be read as their own type are logged once.
template <class T, class As>
T Read(std::string_view key, ValueType type, T def, As as) {
  Connection* c = Current();
  if (!c) return def;
  Row row = ReadRow(*c, key);
  if (!row.found) return def;
  T out{};
  bool exact = true;
  if (!as(row, out, exact)) {
    if (!ReadsAsItself(row)) NoteOnce(key, "holds " + Shown(row) + ", which no reader can use; it is kept as it is");
    return def;
  }
  const bool plain = row.type == static_cast<int>(type) &&
                     (type == ValueType::Int   ? row.storage == SQLITE_INTEGER
                      : type == ValueType::Float ? row.storage == SQLITE_FLOAT
                                                 : row.storage == SQLITE_TEXT);
  if (!exact) NoteOnce(key, "holds " + Shown(row) + ", beyond the range of a whole number; read as the nearest one");
  else if (!plain) NoteOnce(key, std::string("holds ") + Shown(row) + "; read as " + TypeName(type));
  return out;
}

}  // namespace

bool PreferenceStore::Open(const std::string& dataDir, Journal journal) {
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
  KeepOrphanLog(file);
  Opened opened = OpenFile(file, journal);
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
    opened = OpenFile(file, journal);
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
  s.noted.clear();
}

const std::string& PreferenceStore::path() { return State().path; }

sqlite3* PreferenceStore::database() {
  Connection* c = Current();
  return c ? c->db : nullptr;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
  return Write(key, ValueType::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

int PreferenceStore::GetInt(std::string_view key, int def) {
  return Read(key, ValueType::Int, def, [](const Row& row, int& out, bool& exact) { return AsInt(row, out, exact); });
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  return Write(key, ValueType::Float, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

float PreferenceStore::GetFloat(std::string_view key, float def) {
  return Read(key, ValueType::Float, def, [](const Row& row, float& out, bool&) { return AsFloat(row, out); });
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, ValueType::Text, [value](sqlite3_stmt* s) { BindText(s, 3, value); });
}

std::string PreferenceStore::GetString(std::string_view key, std::string def) {
  return Read(key, ValueType::Text, std::move(def),
              [](const Row& row, std::string& out, bool&) { return AsText(row, out); });
}

bool PreferenceStore::HasKey(std::string_view key) {
  Connection* c = Current();
  if (!c) return false;
  KeyedUse use(c->has, key);
  int rc = sqlite3_step(use.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("look up", key, c->db);
  return rc == SQLITE_ROW;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  Connection* c = Current();
  if (!c) return false;
  KeyedUse use(c->del, key);
  if (sqlite3_step(use.get()) != SQLITE_DONE) return LogFailure("delete", key, c->db);
  Committed();
  return true;
}

bool PreferenceStore::DeleteAll() {
  Connection* c = Current();
  if (!c) return false;
  bool ok = true;
  for (sqlite3_stmt* s : {c->delAll, c->delAside}) {
    ok = sqlite3_step(s) == SQLITE_DONE && ok;
    sqlite3_reset(s);
  }
  if (!ok) Log::Error(std::string("PreferenceStore: could not delete all keys (") + sqlite3_errmsg(c->db) + ")");
  else Committed();
  return ok;
}

void PreferenceStore::Save() {
  auto& s = State();
  if (!s.conn || s.path.empty()) return;  // in memory there is nothing to write
  int rc = sqlite3_wal_checkpoint_v2(s.conn->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK)
    Log::Error("PreferenceStore: could not write " + s.path + " (" + sqlite3_errmsg(s.conn->db) + ")");
}

}  // namespace tunas
