/*
 * Reads pixels back from GL into an RGBA image, from the default framebuffer or from a render
 * texture. Both entry points return an empty image when gl::Generation() is 0, bind the
 * framebuffer they want, then share one reader that takes whatever is bound. After a read,
 * framebuffer 0 is left bound.
 */
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderTexture.h>
#include <engine/render/Screenshot.h>

#include <cstring>

#include "Gl.h"
#include "TextureGpu.h"

namespace engine {
namespace {

Image ReadBound(int width, int height) {
  Image image(width, height);
  std::vector<uint8_t> rows(image.rgba.size());
  // The copy below assumes rows of exactly width * 4 bytes. Under an alignment of 8, a width of 3
  // would be padded from 12 to 16 bytes and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads bottom row first; images are stored top row first.
  size_t rowBytes = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(image.rgba.data() + static_cast<size_t>(y) * rowBytes,
                rows.data() + static_cast<size_t>(height - 1 - y) * rowBytes, rowBytes);
  return image;
}

}  // namespace

Image CaptureScreen(const RenderDevice& device) {
  if (!device.hasGpu() || gl::Generation() == 0) return {};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ReadBound(device.width(), device.height());
}

Image CaptureRenderTexture(const RenderTexture& target) {
  if (gl::Generation() == 0) return {};
  auto& t = const_cast<RenderTexture&>(target);
  if (!RenderTargetGpu::Prepare(t)) return {};
  glBindFramebuffer(GL_FRAMEBUFFER, RenderTargetGpu::Framebuffer(t));
  Image image = ReadBound(t.width(), t.height());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return image;
}

}  // namespace engine
