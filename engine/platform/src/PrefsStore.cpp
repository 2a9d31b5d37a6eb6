/*
 * Stores typed key-value pairs in one SQLite table. Open checks the file, creates the table if
 * needed, reads every row into the caller's maps and prepares the statements that Write reuses;
 * Write applies a batch in a single transaction, so it lands whole or not at all. The helpers
 * leave SQLite's result in _lastCode, from which Open decides whether the file is unreadable or
 * just unavailable for now. Not locked here: the caller must serialise calls.
 */
#include "PrefsStore.h"

#include <engine/platform/Log.h>

#include <sqlite3.h>

#include <limits>

namespace engine::detail {
namespace {

// These numbers are stored in the type column, so changing one would misread existing files.
enum ValueType : int { kInt = 0, kFloat = 1, kString = 2 };

OpenStatus Classify(int code) {
  // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, and 266 & 0xff
  // is 10, SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
    case SQLITE_PROTOCOL:
      return OpenStatus::Unavailable;
    default:
      return OpenStatus::Unreadable;
  }
}

}  // namespace

std::string PrefsStore::Describe(int code) const {
  std::string text = sqlite3_errstr(code);
  if (_db) {
    const char* msg = sqlite3_errmsg(_db);
    if (msg && text != msg) text += std::string(": ") + msg;
  }
  return text;
}

bool PrefsStore::Exec(const char* sql, std::string& error) {
  char* msg = nullptr;
  _lastCode = sqlite3_exec(_db, sql, nullptr, nullptr, &msg);
  if (_lastCode == SQLITE_OK) return true;
  error = std::string(sql) + ": " + (msg ? msg : sqlite3_errstr(_lastCode));
  // The message is allocated by SQLite and must go back through its own free; null is accepted.
  sqlite3_free(msg);
  return false;
}

bool PrefsStore::Prepare(const char* sql, sqlite3_stmt** stmt, std::string& error) {
  // The flag tells SQLite the statement will be kept for long. The caller owns it and must
  // finalize it.
  _lastCode = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
  if (_lastCode == SQLITE_OK) return true;
  error = std::string(sql) + ": " + Describe(_lastCode);
  return false;
}

// Runs a statement once and makes it ready for reuse. Row data is gone on return, so queries step
// by hand instead.
bool PrefsStore::Step(sqlite3_stmt* stmt, std::string& error) {
  _lastCode = sqlite3_step(stmt);
  bool ok = _lastCode == SQLITE_DONE || _lastCode == SQLITE_ROW;
  if (!ok) error = Describe(_lastCode);
  sqlite3_reset(stmt);
  // Drops the pointers bound by Write, which need not live beyond this call.
  sqlite3_clear_bindings(stmt);
  return ok;
}

OpenStatus PrefsStore::Open(const std::string& file, PrefMap& out, KeySet& unreadable, std::string& error) {
  Close();
  out.clear();
  unreadable.clear();
  _lastCode = sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (_lastCode != SQLITE_OK) {
    error = Describe(_lastCode);
    OpenStatus status = Classify(_lastCode);
    // SQLite usually hands out a handle even when opening fails; it supplies the message above and
    // still has to be closed.
    Close();
    return status;
  }
  sqlite3_extended_result_codes(_db, 1);
  // Another instance of the game may hold the write lock for a moment.
  sqlite3_busy_timeout(_db, 1000);

  // SQLite reads the file lazily: garbage shows up at the first statement. quick_check
  // is cheap at this size and catches damage the schema read would not touch.
  bool ok = Exec("PRAGMA journal_mode=WAL", error) && Exec("PRAGMA synchronous=FULL", error);
  if (ok) {
    sqlite3_stmt* check = nullptr;
    ok = Prepare("PRAGMA quick_check", &check, error);
    if (ok) {
      _lastCode = sqlite3_step(check);
      const unsigned char* verdict = _lastCode == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
      if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
        error = verdict ? "integrity check: " + std::string(reinterpret_cast<const char*>(verdict))
                        : "integrity check: " + Describe(_lastCode);
        // The step itself succeeded, so the damage is recorded as a code that Classify can judge.
        if (verdict) _lastCode = SQLITE_CORRUPT;
        ok = false;
      }
      sqlite3_finalize(check);
    }
  }
  // The chain stops at the first failure, keeping its error and code for the lines below. The
  // table must exist before the statements that name it can be prepared.
  ok = ok &&
       Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
            " WITHOUT ROWID",
            error) &&
       ReadAll(out, unreadable, error) && Prepare("BEGIN IMMEDIATE", &_begin, error) && Prepare("COMMIT", &_commit, error) &&
       Prepare("ROLLBACK", &_rollback, error) &&
       Prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", &_upsert, error) &&
       Prepare("DELETE FROM prefs WHERE key = ?1", &_delete, error) && Prepare("DELETE FROM prefs", &_clear, error);
  if (ok) return OpenStatus::Ok;
  OpenStatus status = Classify(_lastCode);
  // ReadAll may have filled part of the maps before the failure.
  out.clear();
  unreadable.clear();
  Close();
  return status;
}

bool PrefsStore::ReadAll(PrefMap& out, KeySet& unreadable, std::string& error) {
  sqlite3_stmt* select = nullptr;
  if (!Prepare("SELECT key, type, value FROM prefs", &select, error)) return false;
  int skipped = 0;
  while ((_lastCode = sqlite3_step(select)) == SQLITE_ROW) {
    // Built with an explicit length, so a key may contain zero bytes.
    std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(select, 0)), sqlite3_column_bytes(select, 0));
    int type = sqlite3_column_int(select, 1);
    int storage = sqlite3_column_type(select, 2);
    if (type == kInt && storage == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(select, 2);
      // An integer too large for int falls through to the skipped rows rather than being cut down.
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
        out[key] = static_cast<int>(v);
        continue;
      }
    } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      out[key] = static_cast<float>(sqlite3_column_double(select, 2));
      continue;
    } else if (type == kString && storage == SQLITE_TEXT) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      out[key] = std::string(text ? text : "", sqlite3_column_bytes(select, 2));
      continue;
    }
    // Reached when the type is unknown, the stored value does not fit it, or the integer is out of
    // range. The key is handed back so the caller knows the row exists.
    ++skipped;
    unreadable.insert(std::move(key));
  }
  bool ok = _lastCode == SQLITE_DONE;
  // Described before the finalize, while the connection still holds the message for this failure.
  if (!ok) error = "reading the preferences: " + Describe(_lastCode);
  sqlite3_finalize(select);
  // A row this version cannot read stays in the file untouched, in case a later one can.
  if (ok && skipped > 0) Log::Warning("PlayerPrefs: cannot read " + std::to_string(skipped) + " entries; they are kept as they are");
  return ok;
}

bool PrefsStore::Write(bool clearAll, const std::vector<PrefChange>& changes, std::string& error) {
  if (!_db) {
    error = "the store is not open";
    return false;
  }
  // BEGIN IMMEDIATE takes the write lock up front, so waiting for another writer happens here,
  // before any change.
  if (!Step(_begin, error)) return false;
  // The wipe has to precede the changes, or it would delete the rows just written.
  bool ok = !clearAll || Step(_clear, error);
  for (size_t i = 0; ok && i < changes.size(); ++i) {
    const PrefChange& c = changes[i];
    sqlite3_stmt* stmt = c.value ? _upsert : _delete;
    // SQLITE_STATIC means SQLite does not copy the bytes: key and value must stay unchanged until
    // Step returns.
    sqlite3_bind_text(stmt, 1, c.key->data(), static_cast<int>(c.key->size()), SQLITE_STATIC);
    if (c.value) {
      if (const int* v = std::get_if<int>(c.value)) {
        sqlite3_bind_int(stmt, 2, kInt);
        sqlite3_bind_int64(stmt, 3, *v);
      } else if (const float* f = std::get_if<float>(c.value)) {
        sqlite3_bind_int(stmt, 2, kFloat);
        sqlite3_bind_double(stmt, 3, *f);
      } else {
        const std::string& s = std::get<std::string>(*c.value);
        sqlite3_bind_int(stmt, 2, kString);
        sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    ok = Step(stmt, error);
  }
  ok = ok && Step(_commit, error);
  // Some errors make SQLite roll back by itself, which turns autocommit on again; a ROLLBACK would
  // then fail. A separate string keeps the first error for the caller.
  if (!ok && !sqlite3_get_autocommit(_db)) {
    std::string ignored;
    Step(_rollback, ignored);
  }
  return ok;
}

void PrefsStore::Close() {
  for (sqlite3_stmt** s : {&_begin, &_commit, &_rollback, &_upsert, &_delete, &_clear}) {
    // Finalizing null does nothing, so Close also works on a store that is half open or already
    // closed.
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (_db) sqlite3_close_v2(_db);
  _db = nullptr;
}

}  // namespace engine::detail
