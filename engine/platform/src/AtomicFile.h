#pragma once
#include <string>
#include <string_view>

namespace engine::detail {

/// Temp file, fsync, rename, fsync of the folder: readers see the old or the new content.
bool WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace engine::detail
