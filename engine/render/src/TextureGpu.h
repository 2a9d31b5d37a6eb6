#pragma once
// The GL side of Texture and RenderTexture.
#include <engine/render/RenderTexture.h>
#include <engine/render/Texture.h>

namespace engine {

class TextureGpu {
 public:
  /// Uploads pending pixels; false without GL.
  static bool Prepare(const Texture& texture);
  /// Binds `texture` (white when null) to a texture unit.
  static void Bind(const Texture* texture, int unit);
  static unsigned Handle(const Texture& texture) { return texture._handle; }
  static bool IsLive(const Texture& texture);
  static void Release(const Texture& texture);
  /// Turns `texture` into the colour attachment of a render target of this size.
  static void AllocateTarget(Texture& texture, int width, int height);
};

class RenderTargetGpu {
 public:
  /// Creates or recreates the framebuffer; false without GL or if it is incomplete.
  static bool Prepare(RenderTexture& target);
  static unsigned Framebuffer(const RenderTexture& target) { return target._framebuffer; }
  /// Binds `target`'s framebuffer, or the window's when null, and sets the viewport.
  static void BindForDrawing(RenderTexture* target, int windowWidth, int windowHeight);
};

}  // namespace engine
