/*
 * Lays out a UTF-8 string in the element's rectangle and turns it into textured quads. Setters
 * only mark the label dirty; Relayout does the work when a getter or BuildQuads asks, and returns
 * early if neither the settings nor the rectangle's size changed. It decodes the text, settles the
 * font size, breaks lines and places glyphs in local units. BuildQuads then fetches glyph images
 * from the shared atlas and reuses its quads until the layout, the pixel size or the atlas
 * generation changes.
 */
#include <engine/ui/Text.h>

#include <engine/core/Transform.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UISystem.h>

#include <cmath>

#include "FontLibrary.h"

namespace engine {

// The line breaker counts x from the start of the line and leaves the baseline at 0; Relayout then
// moves both into the element's rectangle.
struct LaidGlyph {
  int codepoint;
  float x;  // pen position, local units
  float baseline;
};

// Holds two caches: the layout, tied to width and height, and the quads, which also depend on
// quadPixels and atlasGeneration. A new layout invalidates the quads, but new quads need no new
// layout.
struct Text::Layout {
  using Glyph = LaidGlyph;
  Font* font = nullptr;
  bool fontLooked = false;
  int size = 0;
  float width = -1, height = -1;  // rectangle the layout was made for
  std::vector<Glyph> glyphs;
  std::vector<float> lineWidths;
  float blockHeight = 0;
  float singleLineWidth = 0;

  // Quads at the pixel size of the last draw.
  std::vector<UIQuad> quads;
  int quadPixels = 0;
  uint32_t atlasGeneration = 0;
  bool quadsValid = false;

  std::vector<int> codepoints;  // scratch
};

namespace {

void DecodeUtf8(const std::string& s, std::vector<int>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // A byte that cannot start a sequence keeps these defaults: one replacement character, one
    // byte consumed.
    int cp = 0xfffd, n = 1;
    if (c < 0x80) cp = c;
    else if ((c >> 5) == 6) cp = c & 0x1f, n = 2;
    else if ((c >> 4) == 14) cp = c & 0x0f, n = 3;
    else if ((c >> 3) == 30) cp = c & 0x07, n = 4;
    if (n > 1) {
      if (i + n > s.size()) {
        out.push_back(0xfffd);
        break;
      }
      for (int k = 1; k < n; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d >> 6) != 2) {
          cp = 0xfffd;
          // Skips only the bytes before the offending one, which is then decoded as a start of its
          // own.
          n = k;
          break;
        }
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        cp = (cp << 6) | (d & 0x3f);
      }
    }
    out.push_back(cp);
    i += n;
  }
}

// Greedy line breaking: a line is filled until the next glyph would pass maxWidth, then broken at
// its last space, or right before that glyph if it has none. `glyphs` and `lineOf` stay parallel,
// and `widths` gets one entry per line, even for empty text.
struct LineBreaker {
  // Lays the codepoints out in lines no wider than maxWidth (<= 0: no limit).
  static void Run(const Font& font, float scale, const std::vector<int>& cps, float maxWidth,
                  std::vector<LaidGlyph>& glyphs, std::vector<int>& lineOf, std::vector<float>& widths) {
    glyphs.clear();
    lineOf.clear();
    widths.clear();
    int line = 0;
    size_t lineStart = 0;
    int lastSpace = -1;  // index in glyphs of the last space on this line
    float pen = 0;
    int prev = 0;
    auto lineWidth = [&](size_t from, size_t to) {  // [from, to): without trailing spaces
      while (to > from && glyphs[to - 1].codepoint == ' ') --to;
      if (to == from) return 0.0f;
      return glyphs[to - 1].x + font.Advance(glyphs[to - 1].codepoint, scale) - glyphs[from].x;
    };
    // Ends the line at breakAt and drops the glyphs up to resumeAt. For "ab cd" overflowing at
    // 'd', the call is (2, 3): the width covers "ab", 'c' moves to x = 0, and the space is erased,
    // so the new line starts at index 2.
    auto newLine = [&](size_t breakAt, size_t resumeAt) {
      widths.push_back(lineWidth(lineStart, breakAt));
      ++line;
      // Glyphs after the break move to the new line, starting at x = 0.
      float shift = resumeAt < glyphs.size() ? glyphs[resumeAt].x : pen;
      for (size_t k = resumeAt; k < glyphs.size(); ++k) {
        glyphs[k].x -= shift;
        lineOf[k] = line;
      }
      pen -= shift;
      // Spaces at the break vanish.
      glyphs.erase(glyphs.begin() + static_cast<long>(breakAt), glyphs.begin() + static_cast<long>(resumeAt));
      lineOf.erase(lineOf.begin() + static_cast<long>(breakAt), lineOf.begin() + static_cast<long>(resumeAt));
      lineStart = breakAt;
      lastSpace = -1;
    };
    for (int cp : cps) {
      if (cp == '\r') continue;
      if (cp == '\n') {
        widths.push_back(lineWidth(lineStart, glyphs.size()));
        ++line;
        lineStart = glyphs.size();
        lastSpace = -1;
        pen = 0;
        prev = 0;
        continue;
      }
      if (prev) pen += font.Kern(prev, cp, scale);
      float advance = font.Advance(cp, scale);
      // Spaces may hang over the edge. A line without glyphs is not broken, so a glyph wider than
      // maxWidth is still placed.
      if (maxWidth > 0 && cp != ' ' && glyphs.size() > lineStart && pen + advance > maxWidth + 1e-3f) {
        if (lastSpace >= 0) {
          size_t resume = static_cast<size_t>(lastSpace) + 1;
          size_t brk = static_cast<size_t>(lastSpace);
          while (brk > lineStart && glyphs[brk - 1].codepoint == ' ') --brk;
          newLine(brk, resume);
        } else {
          newLine(glyphs.size(), glyphs.size());
          pen = 0;
        }
      }
      glyphs.push_back({cp, pen, 0});
      lineOf.push_back(line);
      if (cp == ' ') lastSpace = static_cast<int>(glyphs.size()) - 1;
      pen += advance;
      prev = cp;
    }
    widths.push_back(lineWidth(lineStart, glyphs.size()));
  }
};

}  // namespace

Text::Text() : _layout(std::make_unique<Layout>()) {}
Text::~Text() = default;

void Text::Fields(FieldVisitor& f) {
  UIGraphic::Fields(f);
  f("_text", _text)("_font", _font)("_bold", _bold)("_fontSize", _fontSize)("_alignment", _alignment)("_wrap", _wrap)(
      "_lineSpacing", _lineSpacing)("_bestFit", _bestFit)("_minSize", _minSize)("_maxSize", _maxSize);
  _dirty = true;
  _layout->fontLooked = false;
}

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  MarkDirty();
}
void Text::SetFont(std::string family) {
  _font = std::move(family);
  _layout->fontLooked = false;
  MarkDirty();
}
void Text::SetBold(bool bold) {
  _bold = bold;
  _layout->fontLooked = false;
  MarkDirty();
}
void Text::SetFontSize(int size) {
  if (size == _fontSize) return;
  _fontSize = size;
  MarkDirty();
}
void Text::SetAlignment(TextAnchor a) {
  _alignment = a;
  MarkDirty();
}
void Text::SetWrap(bool on) {
  _wrap = on;
  MarkDirty();
}
void Text::SetLineSpacing(float s) {
  _lineSpacing = s;
  MarkDirty();
}
void Text::SetBestFit(bool on, int minSize, int maxSize) {
  _bestFit = on;
  _minSize = minSize;
  _maxSize = std::max(minSize, maxSize);
  MarkDirty();
}

bool Text::fontLoaded() {
  Relayout();
  return _layout->font != nullptr;
}

void Text::Relayout() {
  Layout& L = *_layout;
  if (!L.fontLooked) {
    L.font = UISystem::Current().fonts().Get(_font, _bold);
    L.fontLooked = true;
    _dirty = true;
  }
  Rect r = rectTransform()->rect();
  if (!_dirty && r.width == L.width && r.height == L.height) return;
  _dirty = false;
  L.width = r.width;
  L.height = r.height;
  L.quadsValid = false;
  L.glyphs.clear();
  L.lineWidths.clear();
  L.blockHeight = 0;
  L.singleLineWidth = 0;
  // The layout stays empty, and the failed lookup is not repeated until the font settings are
  // touched.
  if (!L.font) return;
  const Font& font = *L.font;
  DecodeUtf8(_text, L.codepoints);

  std::vector<int> lineOf;
  auto layoutAt = [&](int size, std::vector<Layout::Glyph>& glyphs, std::vector<float>& widths) {
    float scale = font.ScaleForEm(static_cast<float>(size));
    LineBreaker::Run(font, scale, L.codepoints, _wrap ? r.width : 0.0f, glyphs, lineOf, widths);
    float lh = font.lineHeight(scale) * _lineSpacing;
    float block = font.ascent(scale) - font.descent(scale) + (static_cast<float>(widths.size()) - 1) * lh;
    return block;
  };
  auto fits = [&](int size) {
    std::vector<Layout::Glyph> g;
    std::vector<float> w;
    float block = layoutAt(size, g, w);
    float widest = 0;
    for (float x : w) widest = std::max(widest, x);
    return block <= r.height + 1e-3f && widest <= r.width + 1e-3f;
  };

  int size = _fontSize;
  if (_bestFit) {
    // Binary search for the largest size that fits, taking it that smaller sizes fit too. From 10
    // to 20 with 13 the largest fit, it tries 15, 12, 13 and 14 and keeps 13. If none fits, the
    // minimum stays.
    int lo = std::max(1, _minSize), hi = std::max(lo, _maxSize);
    size = lo;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (fits(mid)) size = mid, lo = mid + 1;
      else hi = mid - 1;
    }
  }
  // BuildQuads divides by this size, so zero must not get through.
  size = std::max(1, size);
  L.size = size;
  float scale = font.ScaleForEm(static_cast<float>(size));
  // Has to come after the trials in `fits`: they share lineOf, which must now match L.glyphs.
  L.blockHeight = layoutAt(size, L.glyphs, L.lineWidths);
  {
    // Measured without wrapping, so preferredWidth does not depend on where lines were broken;
    // explicit newlines still count.
    float pen = 0, widest = 0;
    int prev = 0;
    for (int cp : L.codepoints) {
      if (cp == '\n') {
        widest = std::max(widest, pen);
        pen = 0, prev = 0;
        continue;
      }
      if (prev) pen += font.Kern(prev, cp, scale);
      pen += font.Advance(cp, scale);
      prev = cp;
    }
    L.singleLineWidth = std::max(widest, pen);
  }

  // Place the lines in the rectangle.
  const int h = static_cast<int>(_alignment) % 3, v = static_cast<int>(_alignment) / 3;
  float top = v == 0 ? r.y + r.height : (v == 1 ? r.y + r.height * 0.5f + L.blockHeight * 0.5f : r.y + L.blockHeight);
  float lh = font.lineHeight(scale) * _lineSpacing;
  float firstBaseline = top - font.ascent(scale);
  for (size_t i = 0; i < L.glyphs.size(); ++i) {
    int line = lineOf[i];
    float lw = L.lineWidths[line];
    float x0 = h == 0 ? r.x : (h == 1 ? r.x + (r.width - lw) * 0.5f : r.x + r.width - lw);
    L.glyphs[i].x += x0;
    L.glyphs[i].baseline = firstBaseline - static_cast<float>(line) * lh;
  }
}

float Text::preferredWidth() {
  Relayout();
  return _layout->singleLineWidth;
}
float Text::preferredHeight() {
  Relayout();
  return _layout->blockHeight;
}
int Text::resolvedFontSize() {
  Relayout();
  return _layout->size;
}
int Text::lineCount() {
  Relayout();
  return _layout->font ? static_cast<int>(_layout->lineWidths.size()) : 0;
}
float Text::lineWidth(int line) {
  Relayout();
  const auto& w = _layout->lineWidths;
  return line >= 0 && line < static_cast<int>(w.size()) ? w[line] : 0.0f;
}

const Texture* Text::mainTexture() const { return &UISystem::Current().fonts().atlas().texture(); }

void Text::BuildQuads(std::vector<UIQuad>& out) {
  Relayout();
  Layout& L = *_layout;
  if (!L.font || L.glyphs.empty()) return;
  // Glyphs are rasterised at the size the label has on screen.
  float unitsToPixels = std::fabs(transform()->lossyScale().x);
  int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(L.size) * unitsToPixels)));
  GlyphAtlas& atlas = UISystem::Current().fonts().atlas();
  // If the atlas is emptied while quads are being built, earlier uv rectangles are stale and a
  // second pass rebuilds them. Should that happen again, the quads are still emitted but stay
  // marked invalid, so the next draw rebuilds them.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (L.quadsValid && L.quadPixels == pixels && L.atlasGeneration == atlas.generation()) break;
    const uint32_t before = atlas.generation();
    L.quads.clear();
    // Size 20 drawn at 40 pixels gives k = 2, so a glyph 12 pixels wide covers 6 local units.
    float k = static_cast<float>(pixels) / static_cast<float>(L.size);  // pixels per local unit
    for (const auto& g : L.glyphs) {
      if (g.codepoint == ' ') continue;
      const GlyphInfo* info = atlas.Get(*L.font, pixels, g.codepoint);
      if (!info || info->x1 <= info->x0) continue;
      Vector2 origin{g.x + info->x0 / k, g.baseline + info->y0 / k};
      L.quads.push_back({origin, {(info->x1 - info->x0) / k, 0}, {0, (info->y1 - info->y0) / k}, info->uv,
                         Color::white()});
    }
    L.quadPixels = pixels;
    L.atlasGeneration = before;
    // Adding glyphs may have emptied the atlas under the earlier ones: then once more.
    L.quadsValid = atlas.generation() == before;
  }
  out.insert(out.end(), L.quads.begin(), L.quads.end());
}

}  // namespace engine

using engine::Text;
ENGINE_REGISTER_COMPONENT(Text)
