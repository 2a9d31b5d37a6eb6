#pragma once
// An offscreen colour + depth target: draw a pass into it, then sample its texture
// (video spots, picture-in-picture, screenshots at a size other than the window's).
#include <engine/render/Texture.h>

namespace engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  void Resize(int width, int height);
  int width() const { return _color.width(); }
  int height() const { return _color.height(); }
  /// The colour buffer; valid to sample once a pass into this target has ended.
  const Texture& texture() const { return _color; }

 private:
  friend class RenderTargetGpu;

  Texture _color;
  unsigned _framebuffer = 0, _depth = 0;
  uint32_t _generation = 0;
  bool _dirty = true;
};

}  // namespace engine
