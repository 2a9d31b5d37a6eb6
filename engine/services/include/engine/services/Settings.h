#pragma once
// Keys, ids, endpoints and secrets of the outside services. They live outside the repository:
// in a JSON settings file and in GLORM_<KEY> environment variables (which win), never in code.
// Values whose key names a key, secret, token or password are secrets: they are never logged.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Settings {
 public:
  /// Empty settings over `dataFolder` (the persistent folder outboxes and caches live in).
  explicit Settings(std::string dataFolder = ".");

  /// Reads `file` (a JSON object; nested objects give dotted keys: {"ads":{"sdkKey":..}} is
  /// "ads.sdkKey") and the environment. A missing file is no error; a broken one is reported
  /// without its content and ignored.
  static Settings Load(const std::string& file, std::string dataFolder);
  /// $GLORM_SETTINGS, else persistentDataPath()/settings.json, over persistentDataPath().
  static Settings LoadDefault();

  /// In-memory value (Set) first, then GLORM_<KEY>, then the file; nullopt when none.
  std::optional<std::string> Get(std::string_view key) const;
  /// Empty counts as absent.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  /// "true"/"1"/"yes" or "false"/"0"/"no"; anything else gives `fallback` and a warning.
  bool GetBool(std::string_view key, bool fallback) const;
  double GetNumber(std::string_view key, double fallback) const;
  void Set(std::string key, std::string value);

  const std::string& dataFolder() const { return _dataFolder; }

  /// "ads.test.fillDelay" -> "GLORM_ADS_TEST_FILLDELAY".
  static std::string EnvironmentName(std::string_view key);
  static bool IsSecretKey(std::string_view key);
  /// What a log shows in place of a secret.
  static std::string Redact(std::string_view secret);
  /// The values RedactSecrets blanks out (secret keys' values of four characters or more).
  std::vector<std::string> SecretValues() const;
  /// `text` with every secret value known to these settings replaced by Redact's mark.
  std::string RedactSecrets(std::string_view text) const;

 private:
  std::string _dataFolder;
  std::map<std::string, std::string, std::less<>> _file;
  std::map<std::string, std::string, std::less<>> _environment;  // by environment name
  std::map<std::string, std::string, std::less<>> _overrides;
};

}  // namespace engine
