#pragma once
// Shows a VideoPlayer's frames in the RawImage on the same object: nothing (the raw image
// keeps its own texture) until the first frame, then the frame, cropped to keep the
// picture's proportions when `_crop` is set (the rest of the rectangle stays filled).
#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/TypeRegistry.h>

namespace engine {

class RawImage;
class VideoPlayer;

class VideoImage final : public Component {
  ENGINE_TYPE(VideoImage)
 public:
  void Fields(FieldVisitor& f) override;
  void OnCreated() override;
  void OnDisabled() override;
  void OnLateFrame() override;

  /// The player shown; set in the editor, else the one on this object.
  VideoPlayer* player() const;
  void SetPlayer(VideoPlayer* player);
  bool crop() const { return _crop; }
  void SetCrop(bool crop) { _crop = crop; }

 private:
  Ref<VideoPlayer> _player;
  Ref<RawImage> _image;
  bool _crop = true;
  bool _showing = false;
};

}  // namespace engine
