/*
 * Holds the module configuration for the whole process and answers version and key queries from
 * it. The text comes from an installed loader and is parsed on the first query, then kept until
 * the loader is replaced or an update is requested. Parsing is all or nothing: one bad entry
 * rejects the entire configuration. SetTextLoader has to run before the queries, since without a
 * loader they see no modules.
 */
#include <NerrinPlugin/Launcher/ModuleVersions.h>

#include <engine/platform/Log.h>

#include "Text.h"

namespace NerrinPlugin::Launcher {
namespace {

constexpr std::string_view NoBraces = "Parse error: no curly brackets found encasing the JSON";
constexpr std::string_view BadEntrance = "Incorrect entrance: more or fewer than one colon separator found";
constexpr std::string_view BadKey = "Incorrect key: no double quotes found";
constexpr std::string_view KeyBraces = "Incorrect key: curly brackets found in ";
constexpr std::string_view BadRecord = "Module data parsing failed for key ";

struct State {
  ModuleVersions::TextLoader loader;
  std::optional<ModuleConfig> config;
};

// A function-local static is built on first use, so callers need not care about the initialisation
// order of globals.
State& S() {
  static State s;
  return s;
}

// A failed load is not remembered: while there is no configuration, each query tries the loader
// again. The pointer refers into the shared state and holds only until the configuration is next
// replaced or reset.
const ModuleConfig* LoadedConfig() {
  if (!S().config) ModuleVersions::UpdateVersionConfig();
  return S().config ? &*S().config : nullptr;
}

}  // namespace

void ModuleVersions::SetTextLoader(TextLoader loader) {
  S().loader = std::move(loader);
  // Dropping the old configuration makes the next query read through the new loader.
  S().config.reset();
}

std::string ModuleVersions::GetModuleVersion(std::string_view moduleKey) {
  const ModuleConfig* config = LoadedConfig();
  const ModuleData* data = config ? config->Find(moduleKey) : nullptr;
  // An unknown key, a missing configuration and a record without a version all give the same
  // answer, which AvailableModules filters out.
  if (!data || !data->Version) return std::string(MissingVersion);
  return *data->Version;
}

std::vector<std::string> ModuleVersions::GetAvailableModules() {
  std::vector<std::string> keys;
  if (const ModuleConfig* config = LoadedConfig()) {
    keys.reserve(config->Size());
    for (const auto& entry : *config) keys.push_back(entry.first);
  }
  return keys;
}

void ModuleVersions::UpdateVersionConfig() {
  if (!S().loader) return;
  std::optional<std::string> text = S().loader(VERSION_CONFIG_NAME);
  // With no loader or no text, the configuration already held stays in place. Text that arrives
  // but fails to parse replaces it with nothing.
  if (!text) return;
  S().config = ParseModuleConfig(*text);
}

const std::optional<ModuleConfig>& ModuleVersions::versionConfig() { return S().config; }

// Each entry is a quoted key, a colon and a braced record. Colons and commas within the record lie
// inside braces, so they do not split the entry.
std::optional<ModuleConfig> ModuleVersions::ParseModuleConfig(std::string_view text) {
  text = Text::Trim(text);
  if (!Text::InBraces(text)) {
    engine::Log::Error(NoBraces);
    return std::nullopt;
  }
  ModuleConfig config;
  // An empty object lands here as one empty entry with no colon, and is rejected with it.
  for (std::string_view entry : Text::SplitOutsideBraces(text.substr(1, text.size() - 2), ',')) {
    std::vector<std::string_view> parts = Text::SplitOutsideBraces(Text::Trim(entry), ':');
    if (parts.size() != 2) {
      engine::Log::Error(BadEntrance);
      return std::nullopt;
    }
    std::optional<std::string_view> key = Text::Unquote(Text::Trim(parts[0]));
    if (!key) {
      engine::Log::Error(BadKey);
      return std::nullopt;
    }
    if (Text::HasBrace(*key)) {
      engine::Log::Error(std::string(KeyBraces) + std::string(*key));
      return std::nullopt;
    }
    // The value needs no trimming here because Parse trims it itself.
    ModuleData data = ModuleData::Parse(parts[1]);
    if (!data.IsValid()) {
      engine::Log::Error(std::string(BadRecord) + std::string(*key));
      return std::nullopt;
    }
    config.Set(std::string(*key), std::move(data));
  }
  return config;
}

// Writes entries in the map's own iteration order. An empty map gives braces around a newline,
// which ParseModuleConfig rejects.
std::string ModuleVersions::ModuleConfigToString(const ModuleConfig& config) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, data] : config) {
    if (!first) out += ',';
    first = false;
    out += "\n\t\"";
    out += key;
    out += "\": ";
    out += data.ToString();
  }
  out += "\n}";
  return out;
}

}  // namespace NerrinPlugin::Launcher
