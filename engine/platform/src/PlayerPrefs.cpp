/*
 * Keeps the preferences in memory and writes changes to a database file when Save is called. The
 * first access loads the whole store; reads and writes then touch only the maps, with changed keys
 * noted as dirty. Save turns the dirty keys into one batch for PrefsStore, and Close forgets
 * everything so that the next access loads again. A recursive lock guards the shared state.
 */
#include <engine/platform/Application.h>
#include <engine/platform/Clock.h>
#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>

#include "PrefsStore.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <unordered_set>

namespace fs = std::filesystem;

namespace engine {
namespace {

using detail::OpenStatus;
using detail::PrefValue;

constexpr const char* kFileName = "prefs.db";

struct State {
  // Recursive: a log listener may read a preference while we report an error.
  std::recursive_mutex mutex;
  bool loaded = false;
  std::string file;
  detail::PrefMap values;
  detail::KeySet unreadable;  // rows on disk that this version cannot read
  std::unordered_set<std::string> dirty;  // set or deleted since the last save
  // The stored rows are to be wiped before the dirty keys are written.
  bool clearAll = false;
  // Keeps repeated Save calls from logging the same error; loading again resets it.
  bool reportedNoStore = false;
  detail::PrefsStore store;
};

State& S() {
  static State s;
  return s;
}

std::string CurrentFile() { return Application::persistentDataPath() + "/" + kFileName; }

std::string Timestamp() {
  CalendarTime t = Clock::UtcNow();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

// The player's progress may still be recoverable by hand, so the file is kept
// under a new name together with its journal files.
std::string MoveAside(const std::string& file) {
  std::string base = file + ".corrupt-" + Timestamp();
  std::string target = base;
  std::error_code ec;
  // The timestamp has whole seconds and follows the Clock override, so a name can already be
  // taken; then "-1", "-2" and so on are tried. A leftover "-wal" file also rules a name out, as
  // SQLite would pair it with the moved database.
  for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec) return {};
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    // SQLite finds these files by the database's name, so they must take the same new name to stay
    // usable with it.
    if (fs::exists(file + suffix, ignored)) fs::rename(file + suffix, target + suffix, ignored);
  }
  return target;
}

void EnsureLoaded(State& s) {
  if (s.loaded) return;
  // Set before anything is logged: a listener that reads a preference comes back here and must not
  // start a second load.
  s.loaded = true;
  s.file = CurrentFile();
  s.reportedNoStore = false;
  std::string error;
  OpenStatus status = s.store.Open(s.file, s.values, s.unreadable, error);
  // Only content that cannot be read gets the file moved. A busy or failing disk gives another
  // status and leaves the file where it is.
  if (status == OpenStatus::Unreadable) {
    std::error_code ec;
    bool present = fs::exists(s.file, ec);
    std::string aside = present ? MoveAside(s.file) : std::string();
    if (!aside.empty()) {
      Log::Error("PlayerPrefs: cannot read " + s.file + " (" + error + "); moved it to " + aside +
                 " and starting with empty preferences");
      status = s.store.Open(s.file, s.values, s.unreadable, error);
    } else if (present) {
      Log::Error("PlayerPrefs: cannot read " + s.file + " (" + error + ") nor move it aside");
    }
  }
  if (status != OpenStatus::Ok) {
    s.values.clear();
    s.unreadable.clear();
    Log::Error("PlayerPrefs: cannot open " + s.file + " (" + error +
               "); preferences live in memory only until the next reload");
  }
}

// Every entry point takes the lock and makes sure the store has been read.
struct Access {
  // Declared before the lock, which is built from this state's mutex.
  State& s = S();
  std::lock_guard<std::recursive_mutex> lock{s.mutex};
  Access() { EnsureLoaded(s); }
};

template <class T>
void Set(const std::string& key, T value) {
  Access a;
  a.s.values[key] = PrefValue(std::move(value));
  // A new value replaces the row on disk too, so the key no longer counts as unreadable.
  a.s.unreadable.erase(key);
  a.s.dirty.insert(key);
}

template <class T>
T Get(const std::string& key, T defaultValue) {
  Access a;
  auto it = a.s.values.find(key);
  if (it == a.s.values.end()) return defaultValue;
  // A value of another kind gives the default, with no conversion: GetFloat on a key set by SetInt
  // returns defaultValue.
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : defaultValue;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) { return KindOf(key) != Kind::Absent; }

PlayerPrefs::Kind PlayerPrefs::KindOf(const std::string& key) {
  Access a;
  // Such a key exists for HasKey, though the getters return their default for it.
  if (a.s.unreadable.contains(key)) return Kind::Unreadable;
  auto it = a.s.values.find(key);
  if (it == a.s.values.end()) return Kind::Absent;
  if (std::holds_alternative<int>(it->second)) return Kind::Int;
  if (std::holds_alternative<float>(it->second)) return Kind::Float;
  return Kind::String;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  Access a;
  // Deleting a key that is neither held nor pending leaves nothing to save.
  bool stored = a.s.values.erase(key) > 0;
  stored = a.s.unreadable.erase(key) > 0 || stored;
  if (stored || a.s.dirty.contains(key)) a.s.dirty.insert(key);
}

void PlayerPrefs::DeleteAll() {
  Access a;
  a.s.values.clear();
  a.s.unreadable.clear();
  // Earlier changes are overtaken by the wipe; later ones are noted anew. Set a, DeleteAll, Set b
  // saves as one wipe and one insert.
  a.s.dirty.clear();
  a.s.clearAll = true;
}

bool PlayerPrefs::Save() {
  Access a;
  State& s = a.s;
  if (!s.clearAll && s.dirty.empty()) return true;
  if (!s.store.IsOpen()) {
    if (!s.reportedNoStore) Log::Error("PlayerPrefs: not saved, the store " + s.file + " is not open");
    s.reportedNoStore = true;
    return false;
  }
  std::vector<detail::PrefChange> changes;
  changes.reserve(s.dirty.size());
  for (const std::string& key : s.dirty) {
    auto it = s.values.find(key);
    // A null value means delete. The pointers reach into the dirty set and the value map, which
    // must not change until Write returns.
    changes.push_back({&key, it == s.values.end() ? nullptr : &it->second});
  }
  std::string error;
  // The pending marks are dropped only after success, so a later Save tries the same changes
  // again.
  if (!s.store.Write(s.clearAll, changes, error)) {
    Log::Error("PlayerPrefs: save to " + s.file + " failed (" + error + "); the changes stay pending");
    return false;
  }
  s.dirty.clear();
  s.clearAll = false;
  return true;
}

// Unsaved changes are lost: Save must come first if they matter.
void PlayerPrefs::Close() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.store.Close();
  s.values.clear();
  s.unreadable.clear();
  s.dirty.clear();
  s.clearAll = false;
  s.loaded = false;
}

void PlayerPrefs::Reload() {
  Close();
  // Building the accessor is what loads the store again.
  Access a;
}

std::string PlayerPrefs::FilePath() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Once loaded, this is the file in use, even if the data path has changed since.
  return s.loaded ? s.file : CurrentFile();
}

}  // namespace engine
