#pragma once
// A 2D texture sampled by materials and quads. Pixels are given top row first, as images
// are stored; uv (0,0) is the image's bottom-left corner, as meshes expect.
#include <engine/platform/Application.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image;

enum class TextureFormat { RGBA8, Alpha8 };
enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  Texture();
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Four bytes per pixel.
  void SetRgba(int width, int height, const uint8_t* rgba);
  /// One byte per pixel, read as the alpha of white: font atlases and masks.
  void SetAlpha(int width, int height, const uint8_t* alpha);
  void SetImage(const Image& image);
  /// Loads a PNG (or any stb_image format); on failure the texture is unchanged.
  bool LoadPng(const std::string& path, std::string* error = nullptr);
  /// Overwrites a region (x, y from the top-left) with bytes in this texture's format; font
  /// atlases grow glyph by glyph through this.
  void Update(int x, int y, int width, int height, const uint8_t* pixels);
  /// Takes `rgba` (four bytes per pixel, bottom row first, at least width * height * 4 bytes;
  /// any more at the end are left alone) by swapping buffers: `rgba` gets the previous pixels back. For streams (video frames) that
  /// must neither copy nor allocate per frame; a frame of the same size re-uploads in place.
  void SwapRgbaBottomUp(int width, int height, std::vector<uint8_t>& rgba);
  /// The CPU copy, bottom row first; empty for render targets.
  const std::vector<uint8_t>& pixelsBottomUp() const { return _pixels; }

  void SetFilter(TextureFilter filter);
  void SetWrap(TextureWrap wrap);

  int width() const { return _width; }
  int height() const { return _height; }
  TextureFormat format() const { return _format; }
  /// The uv rectangle (x, y = bottom-left uv; width, height) of a pixel region given top-left first.
  Rect UvRect(int x, int y, int width, int height) const;
  uint32_t id() const { return _id; }

 private:
  friend class TextureGpu;

  int _width = 0, _height = 0;
  TextureFormat _format = TextureFormat::RGBA8;
  TextureFilter _filter = TextureFilter::Linear;
  TextureWrap _wrap = TextureWrap::Clamp;
  std::vector<uint8_t> _pixels;  // bottom row first, as GL wants it; empty for render targets
  uint32_t _id;
  // Uploaded lazily by a draw, hence mutable.
  mutable uint32_t _generation = 0;
  mutable bool _dirty = false;
  mutable bool _paramsDirty = true;
  bool _renderTarget = false;
  mutable unsigned _handle = 0;
  // What the GL texture holds, so a frame of the same size goes up with glTexSubImage2D.
  mutable int _gpuWidth = 0, _gpuHeight = 0;
  mutable TextureFormat _gpuFormat = TextureFormat::RGBA8;
};

}  // namespace engine
