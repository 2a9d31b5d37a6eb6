/*
 * Keeps a CPU copy of a texture's pixels, bottom row first, and brings the GL texture up to date
 * only when it is needed for drawing. The setters write the copy and raise a dirty flag; Bind
 * calls Prepare, which creates the GL name if the context has none yet, uploads what is dirty and
 * clears the flags. The stored generation tells which context the handle belongs to, so after a
 * context change the pixels are uploaded again from the copy. Render targets keep no copy and
 * cannot be restored this way.
 */
#include <engine/platform/Log.h>
#include <engine/render/Image.h>
#include <engine/render/Texture.h>

#include <atomic>
#include <cstring>

#include "Gl.h"
#include "TextureGpu.h"

namespace engine {
namespace {

// Atomic, so textures constructed on different threads still get distinct ids.
std::atomic<uint32_t> g_nextTextureId{1};

int BytesPerPixel(TextureFormat f) { return f == TextureFormat::RGBA8 ? 4 : 1; }

// Images come top row first; GL's first row is the bottom one, where uv v = 0 lies.
void CopyFlipped(uint8_t* dst, const uint8_t* src, int rowBytes, int rows) {
  // With 3 rows, source row 0 lands in row 2 and row 2 in row 0. The buffers must not overlap, as
  // memcpy requires.
  for (int r = 0; r < rows; ++r)
    std::memcpy(dst + static_cast<size_t>(rows - 1 - r) * rowBytes, src + static_cast<size_t>(r) * rowBytes,
                static_cast<size_t>(rowBytes));
}

// Acts on whatever texture is bound to GL_TEXTURE_2D, so the caller binds first. The minifying
// filter must be set: GL's default expects mipmaps, and only level 0 is ever uploaded.
void ApplyParams(const Texture& t, TextureFilter filter, TextureWrap wrap) {
  (void)t;
  GLint f = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
  GLint w = wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

}  // namespace

Texture::Texture() : _id(g_nextTextureId++) {}

Texture::~Texture() { TextureGpu::Release(*this); }

void Texture::SetRgba(int width, int height, const uint8_t* rgba) {
  // A rejected image leaves the previous size, format and pixels in place.
  if (width <= 0 || height <= 0 || !rgba) {
    Log::Error("Texture::SetRgba: empty image");
    return;
  }
  _width = width;
  _height = height;
  _format = TextureFormat::RGBA8;
  _pixels.resize(static_cast<size_t>(width) * height * 4);
  CopyFlipped(_pixels.data(), rgba, width * 4, height);
  _dirty = true;
}

void Texture::SetAlpha(int width, int height, const uint8_t* alpha) {
  if (width <= 0 || height <= 0 || !alpha) {
    Log::Error("Texture::SetAlpha: empty image");
    return;
  }
  _width = width;
  _height = height;
  _format = TextureFormat::Alpha8;
  _pixels.resize(static_cast<size_t>(width) * height);
  CopyFlipped(_pixels.data(), alpha, width, height);
  _dirty = true;
}

// Takes the pixels without copying or flipping, so rows must already run bottom first. The
// caller's vector receives the previous pixels in exchange and can be reused as the next buffer.
void Texture::SwapRgbaBottomUp(int width, int height, std::vector<uint8_t>& rgba) {
  if (_renderTarget || width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    Log::Error("Texture::SwapRgbaBottomUp: the buffer does not hold the image");
    return;
  }
  _width = width;
  _height = height;
  _format = TextureFormat::RGBA8;
  _pixels.swap(rgba);
  _dirty = true;
}

void Texture::SetImage(const Image& image) { SetRgba(image.width, image.height, image.rgba.data()); }

bool Texture::LoadPng(const std::string& path, std::string* error) {
  Image image;
  if (!ReadPng(path, image, error)) return false;
  SetImage(image);
  return true;
}

void Texture::Update(int x, int y, int width, int height, const uint8_t* pixels) {
  if (_renderTarget || !pixels || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > _width ||
      y + height > _height) {
    Log::Error("Texture::Update: region outside the texture");
    return;
  }
  int bpp = BytesPerPixel(_format);
  // The region's lowest row counted from the bottom. In a texture 10 high, y = 2 and height = 3
  // give glY = 5, and source row 0 goes to row 5 + 3 - 1 = 7.
  int glY = _height - y - height;
  for (int r = 0; r < height; ++r) {
    const uint8_t* src = pixels + static_cast<size_t>(r) * width * bpp;
    uint8_t* dst = _pixels.data() + (static_cast<size_t>(glY + height - 1 - r) * _width + x) * bpp;
    std::memcpy(dst, src, static_cast<size_t>(width) * bpp);
  }
  // If a full upload is still pending, or the handle is not valid in this context, the CPU copy is
  // enough: Prepare sends it whole later.
  if (gl::Valid(_generation) && !_dirty) {
    // Only the region goes to the GPU: atlases gain a glyph at a time.
    glBindTexture(GL_TEXTURE_2D, _handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Makes GL step a full texture row between region rows, as they lie inside the larger copy. It
    // is reset to 0 afterwards because Prepare uploads with GL's default row length.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, _width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, glY, width, height, _format == TextureFormat::RGBA8 ? GL_RGBA : GL_RED,
                    GL_UNSIGNED_BYTE, _pixels.data() + (static_cast<size_t>(glY) * _width + x) * bpp);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  }
}

void Texture::SetFilter(TextureFilter filter) {
  _filter = filter;
  _paramsDirty = true;
}

void Texture::SetWrap(TextureWrap wrap) {
  _wrap = wrap;
  _paramsDirty = true;
}

Rect Texture::UvRect(int x, int y, int width, int height) const {
  if (_width <= 0 || _height <= 0) return {0, 0, 1, 1};
  float w = static_cast<float>(_width), h = static_cast<float>(_height);
  // v is measured from the bottom: in a texture 100 high, y = 10 and height = 20 give v = 0.7 and
  // a height of 0.2.
  return {x / w, (_height - y - height) / h, width / w, height / h};
}

bool TextureGpu::Prepare(const Texture& t) {
  if (gl::Generation() == 0) return false;
  if (!gl::Valid(t._generation)) {
    if (t._renderTarget) return false;  // its RenderTexture recreates it
    t._handle = 0;
    glGenTextures(1, &t._handle);
    t._generation = gl::Generation();
    // The new name has no storage yet; a zero size can't match the texture's, so the
    // glTexSubImage2D branch below is not taken.
    t._gpuWidth = t._gpuHeight = 0;
    t._dirty = true;
    t._paramsDirty = true;
  }
  if (!t._dirty && !t._paramsDirty) return true;
  glBindTexture(GL_TEXTURE_2D, t._handle);
  if (t._dirty && !t._pixels.empty()) {
    // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel row of 5
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Same size and format: the existing storage is refilled instead of being allocated again.
    if (t._format == TextureFormat::RGBA8 && t._gpuFormat == TextureFormat::RGBA8 && t._gpuWidth == t._width &&
        t._gpuHeight == t._height) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t._width, t._height, GL_RGBA, GL_UNSIGNED_BYTE, t._pixels.data());
    } else if (t._format == TextureFormat::RGBA8) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t._width, t._height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t._pixels.data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t._width, t._height, 0, GL_RED, GL_UNSIGNED_BYTE, t._pixels.data());
      // Sampled as white with the byte as alpha, so text tints like any other quad.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    t._gpuWidth = t._width;
    t._gpuHeight = t._height;
    t._gpuFormat = t._format;
  }
  ApplyParams(t, t._filter, t._wrap);
  t._dirty = false;
  t._paramsDirty = false;
  return !gl::CheckErrors("texture upload");
}

void TextureGpu::Bind(const Texture* texture, int unit) {
  static Texture white;
  if (!texture) {
    if (white.width() == 0) {
      const uint8_t px[4] = {255, 255, 255, 255};
      white.SetRgba(1, 1, px);
    }
    texture = &white;
  }
  // The unit is selected first because Prepare may bind the texture itself, and that must touch
  // only this unit.
  glActiveTexture(GL_TEXTURE0 + unit);
  if (Prepare(*texture)) glBindTexture(GL_TEXTURE_2D, texture->_handle);
  else glBindTexture(GL_TEXTURE_2D, 0);
}

bool TextureGpu::IsLive(const Texture& t) { return gl::Valid(t._generation) && t._handle != 0; }

void TextureGpu::Release(const Texture& t) {
  // A handle from an earlier context is just forgotten; in the current one its number could belong
  // to another texture.
  if (gl::Valid(t._generation) && t._handle) glDeleteTextures(1, &t._handle);
  t._handle = 0;
  t._generation = 0;
  t._gpuWidth = t._gpuHeight = 0;
}

void TextureGpu::AllocateTarget(Texture& t, int width, int height) {
  Release(t);
  t._renderTarget = true;
  t._width = width;
  t._height = height;
  t._format = TextureFormat::RGBA8;
  // With no pixels kept, Prepare has nothing to upload over what was rendered.
  t._pixels.clear();
  // The size is recorded even without GL, but no handle exists until this is called again with a
  // context.
  if (gl::Generation() == 0) return;
  glGenTextures(1, &t._handle);
  t._generation = gl::Generation();
  glBindTexture(GL_TEXTURE_2D, t._handle);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  ApplyParams(t, t._filter, t._wrap);
  t._dirty = false;
  t._paramsDirty = false;
}

}  // namespace engine
