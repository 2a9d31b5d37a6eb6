#include "Multiplier.h"

#include "Figure.h"
#include "Props.h"
#include "Styles.h"

#include <array>
#include <string>

namespace contentgen {
namespace {

using engine::Vector3;

// The boss starts at z = 10 and comes to rest where the push takes it (the fight's push,
// 1200 at full size, smashing the props below on its way): a monster at full size throws
// it about 20 m (x5), at seven tenths of it about 8 m (x2), at half of it about 6 m (x1). The last band's near edge is what counts; landing beyond it
// still pays x5.
constexpr float FirstLine = 17;   ///< near edge of the x2 band
constexpr float BandDepth = 2;
constexpr float LastBandDepth = 14;
constexpr float BandWidth = 14;
constexpr int Lines = 4;          ///< bands x2..x5; the ground before them is x1
constexpr float LabelX = -4.8f;   ///< labels on the left, clear of the flight line

const std::array<Json, Lines + 1>& BandColours() {
  static const std::array<Json, Lines + 1> colours = {Rgba(0.55f, 0.6f, 0.7f), Rgba(0.35f, 0.8f, 0.4f),
                                                      Rgba(0.3f, 0.6f, 0.95f), Rgba(0.98f, 0.55f, 0.2f),
                                                      Rgba(0.9f, 0.25f, 0.25f)};
  return colours;
}

// Bar glyphs flat on the ground: glyph-up is +z (away from the camera), glyph-right is +x.
constexpr float GlyphW = 0.8f, GlyphH = 1.5f, Stroke = 0.22f;

void Bar(Node& glyph, const std::string& name, float x, float z, float sx, float sz, const Json& colour) {
  AddBox(glyph.Child(name).At({x, 0, z}).Scaled({sx, 0.03f, sz}), Vector3::one(), colour);
}

/// Seven-segment digits 1..5 (segments a b c d e f g).
void Digit(Node& glyph, int digit, const Json& colour) {
  static const char* segments[] = {"", "bc", "abged", "abgcd", "fgbc", "afgcd"};
  const float hw = GlyphW * 0.5f, hh = GlyphH * 0.5f;
  for (const char* s = segments[digit]; *s; ++s) {
    const std::string name(1, *s);
    switch (*s) {
      case 'a': Bar(glyph, name, 0, hh, GlyphW, Stroke, colour); break;
      case 'g': Bar(glyph, name, 0, 0, GlyphW, Stroke, colour); break;
      case 'd': Bar(glyph, name, 0, -hh, GlyphW, Stroke, colour); break;
      case 'b': Bar(glyph, name, hw, hh * 0.5f, Stroke, hh, colour); break;
      case 'c': Bar(glyph, name, hw, -hh * 0.5f, Stroke, hh, colour); break;
      case 'f': Bar(glyph, name, -hw, hh * 0.5f, Stroke, hh, colour); break;
      case 'e': Bar(glyph, name, -hw, -hh * 0.5f, Stroke, hh, colour); break;
    }
  }
}

/// "x<n>" centred on `at`.
void Label(Node& parent, int n, Vector3 at) {
  const Json white = Rgba(1, 1, 1);
  Node& label = parent.Child("Label" + std::to_string(n)).At(at);
  Node& cross = label.Child("X").At({-GlyphW * 0.75f, 0, -GlyphH * 0.2f});
  for (float turn : {45.0f, -45.0f})
    AddBox(cross.Child(turn > 0 ? "Up" : "Down").Rotated(Vector3{0, turn, 0}).Scaled({Stroke, 0.03f, GlyphH * 0.55f}),
           Vector3::one(), white);
  Digit(label.Child("Digit").At({GlyphW * 0.75f, 0, 0}), n, white);
}

}  // namespace

Comp& AddMultiplierField(Doc& doc, Comp& bossContainer, const StyleColors& style) {
  Node& field = doc.Root("MultiplierLines");
  const std::array<Json, Lines + 1>& colours = BandColours();
  // The x1 ground between the boss and the first band, painted so it reads as a band too.
  const float x1Start = 13;
  Node& x1 = field.Child("Band1").At({0, 0.01f, (x1Start + FirstLine) * 0.5f}).Scaled({1, 1, FirstLine - x1Start});
  AddBox(x1.Child("Paint"), {BandWidth, 0.02f, 1}, colours[0]);
  Label(field, 1, {LabelX, 0.03f, (x1Start + FirstLine) * 0.5f});
  Json lines = Json::array();
  float nearEdge = FirstLine;
  for (int i = 0; i < Lines; ++i) {
    // The last band runs on to where the strongest launch comes to rest.
    const float depth = i + 1 == Lines ? LastBandDepth : BandDepth;
    const float centre = nearEdge + depth * 0.5f;
    // The band's depth is its object's z scale: that is what the multiplier reads.
    Node& band = field.Child("Line" + std::to_string(i + 2)).At({0, 0.01f, centre}).Scaled({1, 1, depth});
    AddBox(band.Child("Paint"), {BandWidth, 0.02f, 1}, colours[static_cast<size_t>(i) + 1]);
    Label(field, i + 2, {LabelX, 0.03f, nearEdge + BandDepth * 0.5f});
    lines.push_back(band.Ref());
    nearEdge += depth;
  }
  Comp& multiplier = field.Add("MoneyMultiplier").Set("_bossContainer", bossContainer.Ref()).Set("_lines", lines);

  // Props in the flight's way: a weak launch smashes the near ones, a good one the far ones.
  Node& props = field.Child("FlightProps");
  struct Placed {
    PropKind kind;
    float x, z;
  };
  const Placed placed[] = {{PropKind::Lamp, 1.5f, 16}, {PropKind::Tree, 1.5f, 19.5f},
                           {PropKind::Bench, 1.5f, 23}, {PropKind::Lamp, 1.5f, 27}};
  int n = 100;
  for (const Placed& p : placed) AddProp(props, p.kind, {p.x, 0, p.z}, 0, style, ++n);
  return multiplier;
}

void AddPropSet(Node& road) { road.Add("PropsContainer"); }

void AddPropsProgress(Node& hud) {
  Node& bar = hud.Child("PropsProgress");
  bar.Add("RectTransform").Set("_anchorMin", V2({0.5f, 1})).Set("_anchorMax", V2({0.5f, 1})).Set("_pivot", V2({0.5f, 1}))
      .Set("_anchoredPosition", V2({-40, -14})).Set("_sizeDelta", V2({280, 38}));
  bar.Add("UIImage").Set("_sprite", "ui/sprites/panel").Set("_type", 1).Set("_color", Rgba(0.1f, 0.12f, 0.25f, 0.55f))
      .Set("_raycastTarget", false);
  Node& fill = bar.Child("Fill");
  fill.Add("RectTransform").Set("_anchorMin", V2({0, 0})).Set("_anchorMax", V2({1, 1})).Set("_sizeDelta", V2({-12, -12}));
  Comp& image = fill.Add("UIImage").Set("_type", 2).Set("_fillMethod", 0).Set("_fillOrigin", 3).Set("_fillAmount", 0.0f)
                    .Set("_color", Rgba(1, 0.55f, 0.2f)).Set("_raycastTarget", false);
  Node& label = bar.Child("Count");
  label.Add("RectTransform").Set("_anchorMin", V2({0, 0})).Set("_anchorMax", V2({1, 1}));
  Comp& text = label.Add("Text").Set("_text", "").Set("_fontSize", 26).Set("_alignment", 4).Set("_bold", true)
                   .Set("_color", Rgba(1, 1, 1)).Set("_raycastTarget", false);
  // The road's prop set is spawned with the road, so the view finds it in the scene.
  bar.Add("ExplodedPropsProgressView").Set("_progress", image.Ref()).Set("_text", text.Ref()).Set("_fillDuration", 0.3f);
}

}  // namespace contentgen
