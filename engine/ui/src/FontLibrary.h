#pragma once
// TrueType fonts (stb_truetype) and the one glyph atlas every label of a world shares.
#include <engine/platform/Application.h>
#include <engine/render/Texture.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Font {
 public:
  Font();
  ~Font();
  bool Load(const std::string& path, std::string* error);
  /// Local units per font unit for an em of `em` units.
  float ScaleForEm(float em) const;
  float ascent(float scale) const { return _ascent * scale; }
  /// Negative: below the baseline.
  float descent(float scale) const { return _descent * scale; }
  float lineHeight(float scale) const { return (_ascent - _descent + _lineGap) * scale; }
  float Advance(int codepoint, float scale) const;
  float Kern(int a, int b, float scale) const;
  /// Pixel box of a glyph at an em of `pixelSize` pixels, y up from the baseline.
  bool GlyphBox(int codepoint, int pixelSize, int& x0, int& y0, int& x1, int& y1) const;
  /// Rasterises into `out` (w x h, top row first).
  void Rasterise(int codepoint, int pixelSize, uint8_t* out, int w, int h) const;
  int id() const { return _id; }
  const std::string& path() const { return _path; }

 private:
  friend class FontLibrary;
  struct Impl;
  std::unique_ptr<Impl> _impl;
  std::vector<uint8_t> _data;
  std::string _path;
  int _ascent = 0, _descent = 0, _lineGap = 0;
  int _id = 0;
};

struct GlyphInfo {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< Pixel box, y up from the baseline; empty for blanks.
  Rect uv;
};

/// One Alpha8 texture that glyphs are packed into row by row as labels first need them.
class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;
  GlyphAtlas();
  const GlyphInfo* Get(const Font& font, int pixelSize, int codepoint);
  const Texture& texture() const { return _texture; }
  /// Changes whenever the atlas was emptied (uv rectangles handed out earlier are stale).
  uint32_t generation() const { return _generation; }

 private:
  void Reset();
  Texture _texture;
  std::unordered_map<uint64_t, GlyphInfo> _glyphs;
  std::vector<uint8_t> _scratch;
  int _penX = 1, _penY = 1, _rowHeight = 0;
  uint32_t _generation = 1;
  bool _made = false;
};

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  /// The font of a family ("Quicksand") and style; null (logged once) when not found.
  Font* Get(const std::string& family, bool bold);
  GlyphAtlas& atlas() { return _atlas; }

 private:
  std::unordered_map<std::string, std::unique_ptr<Font>> _fonts;  // null entries: not found
  GlyphAtlas _atlas;
  int _nextId = 1;
};

}  // namespace engine
