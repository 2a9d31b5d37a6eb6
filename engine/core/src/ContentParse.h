#pragma once
// The one way scene, template and data-asset text becomes a document. The text is outside
// input: it is held to ContentLimits before the document is built, so no file can exhaust
// memory, run the loader's tree walks past their bounds or end the process.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine::detail {

/// Parses `text` (named `fileName` in errors). Numbers too large for a double read as the
/// largest double of their sign, which every numeric field refuses with its place
/// (`IsBeyondDouble`); the file and the limit are named for everything else refused here.
bool ParseContent(std::string_view text, std::string_view fileName, nlohmann::ordered_json& out, std::string* error);

/// True for the stand-in of a number the file wrote beyond the range of a double.
bool IsBeyondDouble(double value);

}  // namespace engine::detail
