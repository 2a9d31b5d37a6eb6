/*
 * Names a clip after its file and resolves that file to a full path, without opening the video.
 */
#include <engine/core/Resources.h>
#include <engine/platform/Log.h>
#include <engine/video/VideoClip.h>

#include <filesystem>

using engine::VideoClip;
ENGINE_REGISTER_ASSET(VideoClip)

namespace engine {

VideoClip::VideoClip() = default;
VideoClip::~VideoClip() = default;

void VideoClip::OnLoaded() {
  // A name already set is kept; otherwise "resources/Intro/loop.mp4" gives "loop".
  if (name().empty()) SetName(std::filesystem::path(_file.empty() ? assetPath() : _file).stem().string());
  // Only named here: whether the file plays is the player's business, on its own thread.
  if (_file.empty()) Log::Warning("VideoClip '" + assetPath() + "': no _file given");
}

std::unique_ptr<VideoClip> VideoClip::Create(std::string contentFile) {
  auto clip = std::make_unique<VideoClip>();
  clip->_file = std::move(contentFile);
  clip->SetName(std::filesystem::path(clip->_file).stem().string());
  return clip;
}

// An empty result is how VideoPlayer::Prepare learns that the clip names no file.
std::string VideoClip::path() const { return _file.empty() ? std::string() : Resources::ContentFile(_file); }

}  // namespace engine
