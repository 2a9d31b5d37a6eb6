#pragma once
// A text label drawn from a TrueType font through a shared glyph atlas. Sizes are in
// canvas units (the font's em square); glyphs are rasterised at the pixel size the label
// really has on screen, so text stays crisp under any canvas scale.
// Fonts are found by family and style: content/fonts/<Family>-<Style>.ttf first, then the
// system font folders (Quicksand ships as a Debian font package).
#include <engine/core/TypeRegistry.h>
#include <engine/ui/UIGraphic.h>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

class Text final : public UIGraphic {
  ENGINE_TYPE(Text)

 public:
  Text();
  ~Text() override;

  const std::string& text() const { return _text; }
  /// UTF-8.
  void SetText(std::string text);
  /// Family name ("Quicksand").
  const std::string& font() const { return _font; }
  void SetFont(std::string family);
  bool bold() const { return _bold; }
  void SetBold(bool bold);
  /// Em size in canvas units.
  int fontSize() const { return _fontSize; }
  void SetFontSize(int size);
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor a);
  /// Lines break at spaces (or inside a word that is wider than the rectangle).
  bool wrap() const { return _wrap; }
  void SetWrap(bool on);
  /// Multiplies the font's line height.
  float lineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float s);
  /// Shrinks (or grows) the size within [min, max] so the text fits its rectangle.
  bool bestFit() const { return _bestFit; }
  void SetBestFit(bool on, int minSize = 10, int maxSize = 40);

  /// Width of the text on one line (no wrapping), in canvas units.
  float preferredWidth();
  /// Height of the laid-out lines, in canvas units.
  float preferredHeight();
  /// The size in use after best fit.
  int resolvedFontSize();
  int lineCount();
  /// Width of each laid-out line, in canvas units.
  float lineWidth(int line);
  /// False when the font file could not be found or read.
  bool fontLoaded();

  void BuildQuads(std::vector<UIQuad>& out) override;
  const Texture* mainTexture() const override;
  void Fields(FieldVisitor& f) override;

 private:
  struct Layout;
  void Relayout();
  void MarkDirty() { _dirty = true; }

  std::string _text;
  std::string _font = "Quicksand";
  bool _bold = false;
  int _fontSize = 24;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  bool _wrap = true;
  float _lineSpacing = 1.0f;
  bool _bestFit = false;
  int _minSize = 10;
  int _maxSize = 40;

  std::unique_ptr<Layout> _layout;  // rebuilt when the text, size or rectangle changes
  bool _dirty = true;
};

}  // namespace engine
