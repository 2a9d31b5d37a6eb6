#pragma once
// Small text helpers shared by the configuration reader and the comparator.
#include <optional>
#include <string_view>
#include <vector>

namespace NerrinPlugin::Launcher::Text {

std::string_view Trim(std::string_view s);

/// The text between a leading and a trailing double quote. A lone quote is not a
/// quoted string: it would otherwise read as a string of length -1.
std::optional<std::string_view> Unquote(std::string_view s);

bool InBraces(std::string_view s);

/// The reader counts braces to find where entries end, so a brace inside a key would
/// move every later boundary once the map is written back in another order.
bool HasBrace(std::string_view s);

/// Splits at every separator (braces and quotes not counted).
std::vector<std::string_view> Split(std::string_view s, char separator);

/// Splits at separators outside braces; pieces view into s.
std::vector<std::string_view> SplitOutsideBraces(std::string_view s, char separator);

/// Every '.'-separated component is a run of decimal digits (any length).
bool IsDottedNumber(std::string_view version);

}  // namespace NerrinPlugin::Launcher::Text
