#pragma once
// Turns descriptions into files: the engine builds real objects from a description (so
// unknown types, unknown fields and wrong values fail here, naming the file) and its own
// writers produce the bytes. Files are written in the order given, so a file may refer
// to any file written before it.
#include <contentgen/Generate.h>

#include "Describe.h"

#include <string>
#include <vector>

namespace contentgen {

class ContentWriter {
 public:
  explicit ContentWriter(std::string contentDir);

  /// `path`: content path without extension ("templates/Road/City1").
  void Template(const std::string& path, const Doc& doc);
  /// content/scenes/<name>.json
  void Scene(const std::string& name, const Doc& doc);
  /// A data asset of a registered type.
  void Asset(const std::string& path, const std::string& type, const Json& fields);
  /// A plain file (relative path with extension).
  void Text(const std::string& relativeFile, const std::string& text);

  std::vector<GeneratedFile> TakeFiles() { return std::move(_files); }

 private:
  void Save(const std::string& relativeFile, const std::string& text);

  std::string _contentDir;
  std::vector<GeneratedFile> _files;
};

}  // namespace contentgen
