#pragma once
// The content generator: every scene, template and data asset of the game that is made
// from a compact description in code. The files are committed; regenerating must give
// the same bytes, which a test checks.
#include <string>
#include <vector>

namespace contentgen {

struct GeneratedFile {
  std::string path;  ///< relative to the content folder, with extension
  std::string text;
};

/// Writes every generated file below `contentDir` (created if missing) and returns them
/// in writing order. Needs no running World (it makes its own) and leaves the content
/// path as it found it. Throws std::runtime_error naming the file on a content mistake.
std::vector<GeneratedFile> GenerateAll(const std::string& contentDir);

/// Content folders in which every file is generated: a file there that the generator
/// does not write is stale.
const std::vector<std::string>& OwnedFolders();

}  // namespace contentgen
