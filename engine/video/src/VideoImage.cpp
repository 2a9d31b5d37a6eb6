/*
 * Copies a player's current texture into a raw image late in each frame and picks the part of it
 * to show. The showing flag records whether the image holds a video frame, so only a texture set
 * here is ever cleared.
 */
#include <engine/core/Fields.h>
#include <engine/render/Texture.h>
#include <engine/ui/RawImage.h>
#include <engine/ui/RectTransform.h>
#include <engine/video/VideoImage.h>
#include <engine/video/VideoPlayer.h>

#include <algorithm>

using engine::VideoImage;
ENGINE_REGISTER_COMPONENT(VideoImage)

namespace engine {

void VideoImage::Fields(FieldVisitor& f) { f("_player", _player)("_crop", _crop); }

VideoPlayer* VideoImage::player() const { return _player.get(); }
void VideoImage::SetPlayer(VideoPlayer* player) { _player = Ref<VideoPlayer>(player); }

void VideoImage::OnCreated() {
  // A player set beforehand wins over the one on this object.
  if (!_player) _player = Ref<VideoPlayer>(GetComponent<VideoPlayer>());
  _image = Ref<RawImage>(GetComponent<RawImage>());
}

void VideoImage::OnDisabled() {
  if (_showing && _image) _image->SetTexture(nullptr);
  _showing = false;
}

void VideoImage::OnLateFrame() {
  RawImage* image = _image.get();
  if (!image) return;
  VideoPlayer* p = _player.get();
  const Texture* frame = p ? p->texture() : nullptr;
  // Also reached when Prepare drops the player's current frame.
  if (!frame) {
    if (_showing) image->SetTexture(nullptr);
    _showing = false;
    return;
  }
  image->SetTexture(frame);
  _showing = true;
  Rect uv{0, 0, 1, 1};
  const Rect r = image->rectTransform()->rect();
  if (_crop && r.width > 0 && r.height > 0 && frame->width() > 0 && frame->height() > 0) {
    // Cover the rectangle: the axis that overflows loses equal parts at both ends.
    const float rectAspect = r.width / r.height;
    const float frameAspect = static_cast<float>(frame->width()) / static_cast<float>(frame->height());
    if (frameAspect > rectAspect) {
      // A 1920x1080 frame (1.778) in a square rectangle gets a width of 1 / 1.778 = 0.5625 and an
      // x of 0.21875, hiding equal strips left and right.
      uv.width = rectAspect / frameAspect;
      uv.x = (1 - uv.width) / 2;
    } else {
      uv.height = frameAspect / rectAspect;
      uv.y = (1 - uv.height) / 2;
    }
  }
  image->SetUvRect(uv);
}

}  // namespace engine
