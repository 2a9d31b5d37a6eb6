#pragma once
// Bounds for JSON that comes from outside (files, saved records, server answers). The text
// is checked before any document is built: the library builds nesting of any depth, and the
// code that walks, copies or prints a document recurses once per level.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct JsonLimits {
  /// Longest accepted text, in bytes; typical 64 KiB-1 MiB.
  size_t maxBytes = 1 << 20;
  /// Deepest accepted nesting of arrays and objects: `{}` is 1, `{"a":[1]}` is 2.
  int maxDepth = 512;
};

/// Empty when `text` is within `limits`, else why not ("byte 12: nested deeper than 8
/// levels"). One pass, no recursion, no allocation but the message; quotes none of the text.
std::string CheckJsonLimits(std::string_view text, const JsonLimits& limits = {});

/// Reads at most one byte more than `limits.maxBytes` of the file into `text`, so a huge
/// file costs no more memory than the cap and CheckJsonLimits still reports it. False when
/// the file cannot be opened.
bool ReadJsonFile(const std::string& path, const JsonLimits& limits, std::string& text);

}  // namespace engine
