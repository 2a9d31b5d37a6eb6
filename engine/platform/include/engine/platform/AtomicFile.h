#pragma once
// Replacing a file so that a kill or a power cut leaves either the old or the new content.
#include <string>
#include <string_view>

namespace engine {

/// Temp file, fsync, rename, fsync of the folder: readers see the old or the new content.
bool WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace engine
