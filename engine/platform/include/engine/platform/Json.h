#pragma once
// Compact JSON for saved records. Members keep their insertion order, and floats
// are written as the shortest text that reads back as the same float ("0.1", not
// "0.10000000149011612"), with '.' as decimal point whatever the locale.
#include <engine/platform/JsonLimits.h>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Parses one JSON document; on failure returns nullopt and, when `error` is given,
/// a message with the byte position. Text past `limits` is refused before a document is
/// built. Never throws.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string* error = nullptr,
                                                const JsonLimits& limits = {});

/// One line, no spaces; every double as the shortest text that reads back exactly;
/// invalid UTF-8 in strings is replaced rather than thrown on.
std::string DumpCompact(const nlohmann::ordered_json& value);

/// The double whose shortest text equals the float's shortest text: store this in a
/// record so 0.1f dumps as 0.1 and still reads back as exactly 0.1f.
double FloatForJson(float value);

/// Shortest round-trip text of a float ("0.1", "1e-45", "nan", "inf").
std::string FormatShortest(float value);

/// Fixed-point text with at most `maxDecimals` decimals, trailing zeros dropped
/// (2.50 -> "2.5", 3.0 -> "3"); locale independent.
std::string FormatInvariant(double value, int maxDecimals);

}  // namespace engine
