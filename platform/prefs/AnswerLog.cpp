/*
 * Writes and reads quiz answers as rows of the answers table, which the preference store creates.
 * Each call asks the store for its connection anew, so reopening the store between calls switches
 * which answers are seen, and with an in-memory store they last only as long as that connection.
 * Adding and trimming share one transaction, so a failure in either leaves the table as it was.
 */
#include "platform/prefs/AnswerLog.h"

#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PreferenceStore.h"

namespace tunas {
namespace {

// A statement prepared for one call and finalised with it: answers come at the pace of a child's
// taps, so nothing is kept between calls (the store's connection may change between them).
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (db && sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  // Finalising a null statement does nothing, so a failed prepare needs no special case.
  ~Statement() { sqlite3_finalize(s_); }
  sqlite3_stmt* get() const { return s_; }
  explicit operator bool() const { return s_ != nullptr; }

 private:
  sqlite3_stmt* s_ = nullptr;
};

void BindText(sqlite3_stmt* s, int index, const std::string& text) {
  // SQLite takes its own copy here, so the string need not outlive the bind.
  sqlite3_bind_text64(s, index, text.c_str(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string Column(sqlite3_stmt* s, int i) {
  const unsigned char* text = sqlite3_column_text(s, i);
  // The byte count is asked for after the text, since fetching the text may convert the value;
  // NULL becomes an empty string.
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, i)))
              : std::string();
}

bool Fail(sqlite3* db, const char* doing) {
  Log::Error(std::string("AnswerLog: could not ") + doing + " (" + (db ? sqlite3_errmsg(db) : "no store") + ")");
  return false;
}

}  // namespace

bool AnswerLog::Add(Answer answer) {
  if (answer.at == 0) answer.at = WallClock::NowMs() / 1000;
  sqlite3* db = PreferenceStore::database();
  if (!db) return Fail(db, "keep an answer");
  // Takes the write lock up front, so a busy database is reported before anything is inserted.
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return Fail(db, "keep an answer");
  bool ok = false;
  {
    Statement insert(db,
                     "INSERT INTO answers(at, game, topic, asked, chosen, correct, ms) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    // Ids grow by one per row, so with 5000 kept, inserting id 5001 deletes ids up to 1 and leaves
    // 2 to 5001; below that nothing matches.
    Statement bound(db, "DELETE FROM answers WHERE id <= last_insert_rowid() - ?1");
    if (insert && bound) {
      sqlite3_bind_int64(insert.get(), 1, answer.at);
      BindText(insert.get(), 2, answer.game);
      BindText(insert.get(), 3, answer.topic);
      BindText(insert.get(), 4, answer.asked);
      BindText(insert.get(), 5, answer.chosen);
      sqlite3_bind_int(insert.get(), 6, answer.correct ? 1 : 0);
      sqlite3_bind_int(insert.get(), 7, answer.ms);
      sqlite3_bind_int(bound.get(), 1, kKept);
      // The insert must run first, because the trim reads the id it has just produced.
      ok = sqlite3_step(insert.get()) == SQLITE_DONE && sqlite3_step(bound.get()) == SQLITE_DONE;
    }
  }
  // Both statements are finalised by now, so neither is still open when the transaction ends.
  if (!ok) {
    Fail(db, "keep an answer");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Fail(db, "commit an answer");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

std::vector<Answer> AnswerLog::All() {
  std::vector<Answer> out;
  sqlite3* db = PreferenceStore::database();
  Statement s(db, "SELECT at, game, topic, asked, chosen, correct, ms FROM answers ORDER BY id");
  if (!s) {
    Fail(db, "read the answers");
    return out;
  }
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    Answer a;
    a.at = sqlite3_column_int64(s.get(), 0);
    a.game = Column(s.get(), 1);
    a.topic = Column(s.get(), 2);
    a.asked = Column(s.get(), 3);
    a.chosen = Column(s.get(), 4);
    a.correct = sqlite3_column_int(s.get(), 5) != 0;
    a.ms = sqlite3_column_int(s.get(), 6);
    out.push_back(std::move(a));
  }
  // A read that breaks off midway is logged, and the rows gathered so far are still returned.
  if (rc != SQLITE_DONE) Fail(db, "read the answers");
  return out;
}

int AnswerLog::Count() {
  sqlite3* db = PreferenceStore::database();
  Statement s(db, "SELECT count(*) FROM answers");
  // A failure gives 0 without a log line, just like an empty table.
  return s && sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : 0;
}

void AnswerLog::Clear() {
  sqlite3* db = PreferenceStore::database();
  if (!db || sqlite3_exec(db, "DELETE FROM answers", nullptr, nullptr, nullptr) != SQLITE_OK)
    Fail(db, "clear the answers");
}

}  // namespace tunas
