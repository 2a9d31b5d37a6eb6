#pragma once
// One module's record in the module configuration: its version and the versions
// of the modules it needs.
#include <NerrinPlugin/Launcher/OrderedMap.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace NerrinPlugin::Launcher {

/// Module key -> dotted version ("ads" -> "1.2.0"), in file order.
using RequirementMap = OrderedMap<std::string>;

struct ModuleData {
  /// Dotted non-negative integers ("1.2.0"); absent when a read failed.
  std::optional<std::string> Version;
  /// Carried and written back; nothing at run time evaluates it. Absent when a read failed.
  std::optional<RequirementMap> Requirements;

  ModuleData() = default;
  ModuleData(std::string version, RequirementMap requirements);

  /// Reads one record ("{ "version": "1.0", "requirements": {} }"). Every failure is
  /// reported to the platform log and leaves both fields absent.
  static ModuleData Parse(std::string_view raw);

  /// A record is usable when it has a non-empty version and a requirements map.
  bool IsValid() const;

  /// The record in the configuration's layout, indented for its place inside the file.
  /// Absent fields are written as empty so that writing never fails.
  std::string ToString() const;

  /// Splits at separator, but only outside braces (depth <= 0). Quotes are not special.
  /// The last piece is always added, so "" gives one empty piece.
  static std::vector<std::string> SeparateList(std::string_view input, char separator);

  friend bool operator==(const ModuleData&, const ModuleData&) = default;
};

}  // namespace NerrinPlugin::Launcher
