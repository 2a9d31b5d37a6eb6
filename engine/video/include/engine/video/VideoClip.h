#pragma once
// A video that ships with the game, named in content:
// {"kind": "asset", "type": "VideoClip", "fields": {"_file": "resources/Intro/loop.mp4"}}.
// The file is only named here; a player reads it on its own thread.
#include <engine/core/Assets.h>
#include <engine/core/TypeRegistry.h>

#include <memory>
#include <string>

namespace engine {

class VideoClip final : public DataAsset {
  ENGINE_TYPE(VideoClip)
 public:
  VideoClip();
  ~VideoClip() override;
  void Fields(FieldVisitor& f) override { f("_file", _file); }
  void OnLoaded() override;

  /// A clip made in code for a file under the content folder (tests, tools).
  static std::unique_ptr<VideoClip> Create(std::string contentFile);
  /// The file relative to the content folder.
  const std::string& file() const { return _file; }
  /// The file's full path.
  std::string path() const;

 private:
  std::string _file;
};

}  // namespace engine
