/*
 * Reads one module's record, a braced text with a version and a requirements map, and writes it
 * back in the same form. Parse cuts the record into fields at commas outside braces, then each
 * field at its colon, and hands the nested map to ParseRequirements. The first malformed part logs
 * an error and gives up the whole record, returning an empty ModuleData. Callers therefore tell
 * success from failure through IsValid, not through an exception.
 */
#include <NerrinPlugin/Launcher/ModuleData.h>

#include <engine/platform/Log.h>

#include "Text.h"

namespace NerrinPlugin::Launcher {
namespace {

constexpr std::string_view VersionKey = "version";
constexpr std::string_view RequirementsKey = "requirements";

// The authoring tools and the logging pipeline match these texts; keep them as they are.
constexpr std::string_view NoBraces = "No curly brackets found at the start or end of raw input";
constexpr std::string_view BadEntrance = "Incorrect entrance: more or fewer than one colon separator found";
constexpr std::string_view BadKey = "Incorrect key: no double quotes found";
constexpr std::string_view UnknownKey = "Unknown key: ";
constexpr std::string_view VersionNoQuotes = "Incorrect version format: no double quotes found";
constexpr std::string_view VersionNotNumber = "Incorrect version format: integer parsing failed";
// Says "double quotes" although braces are what is missing; the text is matched as it is.
constexpr std::string_view RequirementsNoBraces = "Incorrect requirements value: no double quotes found";
constexpr std::string_view RequirementTooManyColons =
    "Incorrect requirement entrance: more than one colon separator found";
constexpr std::string_view RequirementNoColon = "Incorrect requirement entrance: no colon separator found";
constexpr std::string_view RequirementKeyNoQuotes = "Incorrect requirement key: no double quotes found";
constexpr std::string_view RequirementKeyBraces = "Incorrect requirement key: curly brackets found in ";
constexpr std::string_view RequirementVersionNoQuotes = "Incorrect requirement version: no double quotes found";

// Returns nullopt for malformed text but an empty map for "{}", so a module without requirements
// remains valid.
std::optional<RequirementMap> ParseRequirements(std::string_view value) {
  if (!Text::InBraces(value)) {
    engine::Log::Error(RequirementsNoBraces);
    return std::nullopt;
  }
  RequirementMap requirements;
  // A plain split: requirement keys and versions never hold braces of their own.
  std::vector<std::string_view> items = Text::Split(value.substr(1, value.size() - 2), ',');
  // Split yields one piece even for empty text, so blank braces are caught here. A blank item
  // beside others, as after a trailing comma, fails the colon check below instead.
  if (items.size() == 1 && Text::Trim(items[0]).empty()) return requirements;
  for (std::string_view item : items) {
    std::vector<std::string_view> parts = Text::Split(item, ':');
    if (parts.size() > 2) {
      engine::Log::Error(RequirementTooManyColons);
      return std::nullopt;
    }
    if (parts.size() < 2) {
      engine::Log::Error(RequirementNoColon);
      return std::nullopt;
    }
    std::optional<std::string_view> key = Text::Unquote(Text::Trim(parts[0]));
    if (!key) {
      engine::Log::Error(RequirementKeyNoQuotes);
      return std::nullopt;
    }
    // A brace here would upset the brace counting that finds entry boundaries when the map is
    // written out and read again.
    if (Text::HasBrace(*key)) {
      engine::Log::Error(std::string(RequirementKeyBraces) + std::string(*key));
      return std::nullopt;
    }
    std::optional<std::string_view> version = Text::Unquote(Text::Trim(parts[1]));
    if (!version) {
      engine::Log::Error(RequirementVersionNoQuotes);
      return std::nullopt;
    }
    if (!Text::IsDottedNumber(*version)) {
      engine::Log::Error(VersionNotNumber);
      return std::nullopt;
    }
    // Copied into strings of their own, since the pieces are views into the caller's text.
    requirements.Set(std::string(*key), std::string(*version));
  }
  return requirements;
}

}  // namespace

ModuleData::ModuleData(std::string version, RequirementMap requirements)
    : Version(std::move(version)), Requirements(std::move(requirements)) {}

// For {"version": "1.2", "requirements": {"ads": "1.0"}} the outer braces go first, then two
// fields remain. The colon inside the nested braces does not count, so the second field still
// splits into exactly two parts.
ModuleData ModuleData::Parse(std::string_view raw) {
  raw = Text::Trim(raw);
  if (!Text::InBraces(raw)) {
    engine::Log::Error(NoBraces);
    return {};
  }
  ModuleData data;
  // An empty record "{}" still produces one blank field, which has no colon and is rejected as a
  // bad entrance.
  for (std::string_view field : Text::SplitOutsideBraces(raw.substr(1, raw.size() - 2), ',')) {
    std::vector<std::string_view> parts = Text::SplitOutsideBraces(Text::Trim(field), ':');
    if (parts.size() != 2) {
      engine::Log::Error(BadEntrance);
      return {};
    }
    // Only the field's outer ends were trimmed: a blank between the key's closing quote
    // and the colon makes the key unquoted.
    std::optional<std::string_view> key = Text::Unquote(parts[0]);
    if (!key) {
      engine::Log::Error(BadKey);
      return {};
    }
    std::string_view value = Text::Trim(parts[1]);
    if (*key == VersionKey) {
      std::optional<std::string_view> version = Text::Unquote(value);
      if (!version) {
        engine::Log::Error(VersionNoQuotes);
        return {};
      }
      // An empty version "" is refused here too, because its only component has no digits.
      if (!Text::IsDottedNumber(*version)) {
        engine::Log::Error(VersionNotNumber);
        return {};
      }
      data.Version = std::string(*version);
    } else if (*key == RequirementsKey) {
      data.Requirements = ParseRequirements(value);
      // The error was already logged by ParseRequirements. The fresh record drops a version read
      // earlier, so no half-filled data gets out.
      if (!data.Requirements) return {};
    } else {
      // An unknown field is only warned about and skipped, so a record with extra fields still
      // loads.
      engine::Log::Warning(std::string(UnknownKey) + std::string(*key));
    }
  }
  return data;
}

// Both fields must have been present in the record. An empty requirements map counts as present.
bool ModuleData::IsValid() const { return Version && !Version->empty() && Requirements; }

// The tabs fit the nesting that ModuleConfigToString produces, where this record sits one level
// deep. An absent version is written as "", which Parse does not accept back, while absent
// requirements become blank braces and read back as an empty map.
std::string ModuleData::ToString() const {
  std::string out = "{\n\t\t\"version\": \"";
  if (Version) out += *Version;
  out += "\",\n\t\t\"requirements\": {";
  if (Requirements) {
    bool first = true;
    for (const auto& [key, version] : *Requirements) {
      // The comma goes before every entry but the first, so none trails after the last.
      if (!first) out += ',';
      first = false;
      out += "\n\t\t\t\"";
      out += key;
      out += "\": \"";
      out += version;
      out += '"';
    }
  }
  out += "\n\t\t}\n\t}";
  return out;
}

// Returns copies, so the pieces may outlive the input they were cut from.
std::vector<std::string> ModuleData::SeparateList(std::string_view input, char separator) {
  std::vector<std::string_view> views = Text::SplitOutsideBraces(input, separator);
  return {views.begin(), views.end()};
}

}  // namespace NerrinPlugin::Launcher
