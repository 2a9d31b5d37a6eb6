/*
 * Looks up settings by dotted key in three layers: values set in code, then environment variables,
 * then a JSON file. Load fills the lower two layers, flattening the file's nested objects into
 * dotted keys, and Set fills the top one. All values are kept as text, and the typed getters
 * convert on each read, returning the fallback for missing, empty or unreadable values. The same
 * layers supply the secrets that RedactSecrets removes from outgoing text, chosen by the ending of
 * the key.
 */
#include <engine/services/Settings.h>
#include <engine/platform/JsonLimits.h>
#include <engine/platform/Log.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>

extern char** environ;

namespace engine {
namespace {

constexpr std::string_view RedactedMark = "[redacted]";
constexpr std::string_view EnvironmentPrefix = "GLORM_";
// Nested objects become dotted keys by recursion, one level per call.
constexpr JsonLimits FileLimits{.maxBytes = 1 << 20, .maxDepth = 32};

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, so the char goes through unsigned char first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void Flatten(const nlohmann::json& node, const std::string& prefix, std::map<std::string, std::string, std::less<>>& out) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    // With prefix "ads" and key "banner" the result is "ads.banner"; at the root there is no
    // leading dot.
    std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
    if (it->is_object())
      Flatten(*it, key, out);
    else if (it->is_string())
      out[key] = it->get<std::string>();
    else
      out[key] = it->dump();
  }
}

}  // namespace

Settings::Settings(std::string dataFolder) : _dataFolder(std::move(dataFolder)) {}

Settings Settings::Load(const std::string& file, std::string dataFolder) {
  Settings s(std::move(dataFolder));
  // The environment is read before the file, so the early returns below still carry its values.
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    // Splits at the first '=', so a value may itself contain that sign.
    size_t eq = entry.find('=');
    if (eq == std::string_view::npos || !entry.starts_with(EnvironmentPrefix)) continue;
    s._environment.emplace(std::string(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
  }
  if (file.empty()) return s;
  std::string text;
  if (!ReadJsonFile(file, FileLimits, text)) return s;  // no settings file is normal: services then stay local
  // Checked before parsing, because Flatten recurses once for each level and relies on the depth
  // limit.
  if (std::string refused = CheckJsonLimits(text, FileLimits); !refused.empty()) {
    Log::Warning("Settings file " + file + " is refused (" + refused + "); its values are ignored");
    return s;
  }
  // Parse without exceptions: the library's error text quotes the input, which may be a secret.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Log::Warning("Settings file " + file + " is not a JSON object; its values are ignored");
    return s;
  }
  Flatten(root, "", s._file);
  return s;
}

std::optional<std::string> Settings::Get(std::string_view key) const {
  // A layer that holds the key ends the search even when its value is empty. An override of ""
  // therefore hides the file's value, and the typed getters then return their fallback.
  if (auto it = _overrides.find(key); it != _overrides.end()) return it->second;
  if (auto it = _environment.find(EnvironmentName(key)); it != _environment.end()) return it->second;
  if (auto it = _file.find(key); it != _file.end()) return it->second;
  return std::nullopt;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  auto v = Get(key);
  return v && !v->empty() ? *v : std::string(fallback);
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
  auto v = Get(key);
  if (!v || v->empty()) return fallback;
  std::string l = Lower(*v);
  if (l == "true" || l == "1" || l == "yes") return true;
  if (l == "false" || l == "0" || l == "no") return false;
  // The message names the key and leaves out the value.
  Log::Warning("Setting " + std::string(key) + " is not a yes/no value; using the default");
  return fallback;
}

double Settings::GetNumber(std::string_view key, double fallback) const {
  auto v = Get(key);
  if (!v || v->empty()) return fallback;
  double d = 0;
  auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), d);
  // The whole text must be consumed: "12px" stops at the p and gives the fallback, as does a
  // leading space.
  if (ec != std::errc() || end != v->data() + v->size()) {
    Log::Warning("Setting " + std::string(key) + " is not a number; using the default");
    return fallback;
  }
  return d;
}

void Settings::Set(std::string key, std::string value) { _overrides[std::move(key)] = std::move(value); }

std::string Settings::EnvironmentName(std::string_view key) {
  std::string name(EnvironmentPrefix);
  // Each character that is not a letter or digit becomes an underscore, so "ads.banner-id" ends in
  // ADS_BANNER_ID. Keys such as "a.b" and "a_b" share one variable.
  for (char c : key) name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '_';
  return name;
}

bool Settings::IsSecretKey(std::string_view key) {
  std::string l = Lower(key);
  for (std::string_view word : {"key", "secret", "token", "password"})
    if (l.ends_with(word)) return true;
  return false;
}

std::string Settings::Redact(std::string_view secret) {
  return secret.empty() ? "[empty]" : std::string(RedactedMark);
}

std::vector<std::string> Settings::SecretValues() const {
  std::vector<std::string> out;
  // Walks the layers directly instead of using Get, so a file secret hidden by an override is
  // still listed. A value present in two layers appears twice.
  for (const auto* source : {&_file, &_environment, &_overrides})
    for (const auto& [key, value] : *source)
      if (value.size() >= 4 && IsSecretKey(key)) out.push_back(value);
  return out;
}

std::string Settings::RedactSecrets(std::string_view text) const {
  std::string out(text);
  auto scrub = [&out](const std::string& secret) {
    // Tiny values ("1", "on") would blank out ordinary words and hide nothing worth hiding.
    if (secret.size() < 4) return;
    // The search resumes behind the inserted mark. For a hit at 5 it goes on at 15, so a secret
    // that is itself part of the mark, such as "redacted", cannot loop forever.
    for (size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at + RedactedMark.size()))
      out.replace(at, secret.size(), RedactedMark);
  };
  for (const auto* source : {&_file, &_environment, &_overrides})
    for (const auto& [key, value] : *source)
      if (IsSecretKey(key)) scrub(value);
  return out;
}

}  // namespace engine
