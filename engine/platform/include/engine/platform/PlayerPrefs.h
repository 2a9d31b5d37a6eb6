#pragma once
// The key-value preference store: ints, floats and strings under string keys, kept
// in persistentDataPath()/prefs.db. Set... changes memory only; Save() writes every
// change since the last save in one transaction, so a crash or kill at any moment
// leaves either the previous or the new store on disk. Main thread only.
#include <string>

namespace engine {

class PlayerPrefs {
 public:
  /// What a key holds. `Unreadable`: a row is stored under it that this version cannot read
  /// (another type than the code expects, a damaged value); it stays on disk until replaced.
  enum class Kind { Absent, Int, Float, String, Unreadable };

  static void SetInt(const std::string& key, int value);
  /// `defaultValue` when the key is missing or holds another type.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  /// True for an unreadable row too: present but unreadable is not absent.
  static bool HasKey(const std::string& key);
  static Kind KindOf(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  /// Writes the changes to disk before returning; false (and an error in the log) when
  /// the disk refused them, in which case they stay pending for the next Save().
  static bool Save();

  /// Closes the file and forgets everything in memory, unsaved changes included. The
  /// next call opens the store again, from the current persistentDataPath(); call it
  /// before changing that folder.
  static void Close();
  /// Close() and read the store back from disk at once.
  static void Reload();
  /// The file the store lives in (the one open, or the one the next call will open).
  static std::string FilePath();
};

}  // namespace engine
