/*
 * Finds and loads TrueType fonts, measures their glyphs and packs rasterised glyphs into one
 * shared alpha texture. FontLibrary caches a Font per family and weight and gives each loaded one
 * an id; GlyphAtlas uses that id with the pixel size and codepoint to find or create a glyph. When
 * the texture fills up, the atlas empties itself and raises its generation, so glyph data obtained
 * earlier no longer holds.
 */
#include "FontLibrary.h"

#include <engine/core/Resources.h>
#include <engine/platform/Log.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

namespace engine {

struct Font::Impl {
  stbtt_fontinfo info{};
};

Font::Font() : _impl(std::make_unique<Impl>()) {}
Font::~Font() = default;

bool Font::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  // stb keeps a pointer into these bytes rather than a copy, so _data must stay unchanged for as
  // long as the font is used.
  _data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  int offset = stbtt_GetFontOffsetForIndex(_data.data(), 0);
  if (_data.empty() || offset < 0 || !stbtt_InitFont(&_impl->info, _data.data(), offset)) {
    if (error) *error = path + " is not a TrueType font";
    return false;
  }
  // These metrics are in unscaled font units; multiply by ScaleForEm to get pixels.
  stbtt_GetFontVMetrics(&_impl->info, &_ascent, &_descent, &_lineGap);
  _path = path;
  return true;
}

float Font::ScaleForEm(float em) const { return stbtt_ScaleForMappingEmToPixels(&_impl->info, em); }

float Font::Advance(int cp, float scale) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&_impl->info, cp, &advance, &bearing);
  return advance * scale;
}

float Font::Kern(int a, int b, float scale) const { return stbtt_GetCodepointKernAdvance(&_impl->info, a, b) * scale; }

// Returns the box relative to the baseline with y upwards: stb's -12 to 3 becomes y0 = -3, y1 =
// 12. False means there is nothing to draw, as for a space.
bool Font::GlyphBox(int cp, int pixelSize, int& x0, int& y0, int& x1, int& y1) const {
  float s = ScaleForEm(static_cast<float>(pixelSize));
  int ix0, iy0, ix1, iy1;
  stbtt_GetCodepointBitmapBox(&_impl->info, cp, s, s, &ix0, &iy0, &ix1, &iy1);
  // stb counts y downwards.
  x0 = ix0, x1 = ix1, y0 = -iy1, y1 = -iy0;
  return ix1 > ix0 && iy1 > iy0;
}

void Font::Rasterise(int cp, int pixelSize, uint8_t* out, int w, int h) const {
  float s = ScaleForEm(static_cast<float>(pixelSize));
  stbtt_MakeCodepointBitmap(&_impl->info, out, w, h, w, s, s, cp);
}

GlyphAtlas::GlyphAtlas() { _texture.SetFilter(TextureFilter::Linear); }

void GlyphAtlas::Reset() {
  std::vector<uint8_t> zeros(static_cast<size_t>(kSize) * kSize, 0);
  _texture.SetAlpha(kSize, kSize, zeros.data());
  _glyphs.clear();
  _penX = _penY = 1;
  _rowHeight = 0;
  // Every uv rectangle and GlyphInfo pointer handed out before this point is now stale.
  ++_generation;
  _made = true;
}

// Packs glyphs left to right in rows as tall as their tallest glyph. The result points into
// _glyphs, so it must not be kept across a Reset.
const GlyphInfo* GlyphAtlas::Get(const Font& font, int pixelSize, int cp) {
  if (!_made) Reset();
  // Font id, pixel size and codepoint occupy separate bits, so one character at two sizes gets two
  // entries.
  uint64_t key = (static_cast<uint64_t>(font.id()) << 48) | (static_cast<uint64_t>(pixelSize & 0xffff) << 32) |
                 static_cast<uint32_t>(cp);
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
  GlyphInfo g;
  // Blank glyphs are cached with an empty box and take no atlas space.
  if (!font.GlyphBox(cp, pixelSize, g.x0, g.y0, g.x1, g.y1)) {
    g.x0 = g.x1 = g.y0 = g.y1 = 0;
    return &_glyphs.emplace(key, g).first->second;
  }
  int w = g.x1 - g.x0, h = g.y1 - g.y0;
  // A glyph that cannot fit even an empty atlas with its one-pixel margins returns null, before a
  // pointless Reset.
  if (w + 2 > kSize || h + 2 > kSize) return nullptr;
  if (_penX + w + 1 > kSize) {
    _penX = 1;
    _penY += _rowHeight + 1;
    _rowHeight = 0;
  }
  // Must run before the upload and the insertion below, since Reset clears both the texture and
  // the map.
  if (_penY + h + 1 > kSize) {
    Log::Warning("Text: the glyph atlas is full; starting it again (labels redraw their glyphs)");
    Reset();
  }
  _scratch.assign(static_cast<size_t>(w) * h, 0);
  font.Rasterise(cp, pixelSize, _scratch.data(), w, h);
  _texture.Update(_penX, _penY, w, h, _scratch.data());
  g.uv = _texture.UvRect(_penX, _penY, w, h);
  // The extra pixel keeps linear filtering from blending neighbours: a 10-wide glyph at x = 1
  // moves the pen to 12.
  _penX += w + 1;
  _rowHeight = std::max(_rowHeight, h);
  return &_glyphs.emplace(key, g).first->second;
}

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string FindFontFile(const std::string& family, bool bold) {
  std::vector<std::string> names;
  // A name with a hyphen already carries its style, so the bold flag is ignored.
  if (family.find('-') != std::string::npos) {
    names.push_back(family);
  } else if (bold) {
    names = {family + "-Bold", family + "-ExtraBold"};
  } else {
    names = {family + "-Regular", family};
  }
  std::vector<std::string> folders = {Resources::ContentFile("fonts"),
                                      "/usr/share/fonts/truetype/" + Lower(family), "/usr/share/fonts/truetype",
                                      "/usr/local/share/fonts"};
  std::error_code ec;
  // Folders outrank names: an ExtraBold in content/fonts wins over a Bold in a system folder.
  for (const auto& folder : folders)
    for (const auto& n : names) {
      std::filesystem::path p = std::filesystem::path(folder) / (n + ".ttf");
      // The error_code overload makes an unreadable folder count as a miss instead of throwing.
      if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
  return {};
}

}  // namespace

Font* FontLibrary::Get(const std::string& family, bool bold) {
  std::string key = family + (bold ? "|b" : "|r");
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second.get();
  std::unique_ptr<Font> font;
  std::string path = FindFontFile(family, bold);
  if (path.empty()) {
    Log::Error("Text: no font file for '" + family + (bold ? "' bold" : "' regular") +
               " (looked in content/fonts and the system font folders)");
  } else {
    font = std::make_unique<Font>();
    std::string error;
    if (!font->Load(path, &error)) {
      Log::Error("Text: " + error);
      font.reset();
    }
  }
  Font* raw = font.get();
  // Failures are stored as null too, so a missing font is searched for and logged only once per
  // family and weight.
  _fonts.emplace(key, std::move(font));
  // Distinct ids keep the glyph keys of different fonts apart in the atlas.
  if (raw) raw->_id = _nextId++;
  return raw;
}

}  // namespace engine
