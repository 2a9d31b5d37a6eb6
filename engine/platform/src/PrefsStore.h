#pragma once
// The SQLite file behind PlayerPrefs: one table of (key, type, value) rows.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::detail {

using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::unordered_map<std::string, PrefValue>;
using KeySet = std::unordered_set<std::string>;

enum class OpenStatus {
  Ok,
  Unreadable,   // not a store we can use (garbage, corrupt, foreign schema, unopenable): move it aside
  Unavailable,  // a passing condition (locked, disk full, I/O): leave the file alone
};

struct PrefChange {
  const std::string* key;
  const PrefValue* value;  // null deletes the key
};

class PrefsStore {
 public:
  PrefsStore() = default;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;
  ~PrefsStore() { Close(); }

  /// Opens or creates `file` and reads every row into `out`, the keys of rows it cannot read
  /// into `unreadable`; closed again unless Ok.
  OpenStatus Open(const std::string& file, PrefMap& out, KeySet& unreadable, std::string& error);
  /// One transaction: an optional wipe, then the changes; rolled back on any failure.
  bool Write(bool clearAll, const std::vector<PrefChange>& changes, std::string& error);
  void Close();
  bool IsOpen() const { return _db != nullptr; }

 private:
  bool Exec(const char* sql, std::string& error);
  bool Prepare(const char* sql, sqlite3_stmt** stmt, std::string& error);
  bool Step(sqlite3_stmt* stmt, std::string& error);
  bool ReadAll(PrefMap& out, KeySet& unreadable, std::string& error);
  std::string Describe(int code) const;

  sqlite3* _db = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _clear = nullptr;
  int _lastCode = 0;
};

}  // namespace engine::detail
