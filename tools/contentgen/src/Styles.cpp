/*
 * Holds the Day and Sunset palettes and turns a palette into content in two forms: a Style asset
 * written through the ContentWriter, and a StyleSetup component on a road template's root. Both
 * take their values from the same StyleColors, so a colour edited in a palette reaches both at the
 * next generation. The water goes only into the asset; skyTop and ground go into neither.
 */
#include "Styles.h"

#include "Levels.h"

namespace contentgen {

const StyleColors& DayStyle() {
  // Filled by position, so the order must follow the fields of StyleColors. Row by row: outer and
  // inner buildings, fog and city, skyTop and roadTop, roadSide and ground, water.
  static const StyleColors s{"assets/Styles/Day",
                             {1.0f, 0.72f, 0.55f, 1},  {0.6f, 0.8f, 1.0f, 1},
                             {0.78f, 0.9f, 1.0f, 1},   {0.62f, 0.76f, 0.92f, 1},
                             {0.33f, 0.62f, 0.98f, 1}, {0.45f, 0.47f, 0.55f, 1},
                             {0.98f, 0.82f, 0.35f, 1}, {0.96f, 0.86f, 0.66f, 1},
                             {0.3f, 0.7f, 0.95f, 1}};
  return s;
}

const StyleColors& SunsetStyle() {
  static const StyleColors s{"assets/Styles/Sunset",
                             {1.0f, 0.6f, 0.7f, 1},    {0.75f, 0.6f, 1.0f, 1},
                             {1.0f, 0.8f, 0.68f, 1},   {0.95f, 0.62f, 0.62f, 1},
                             {0.55f, 0.45f, 0.9f, 1},  {0.5f, 0.42f, 0.52f, 1},
                             {1.0f, 0.75f, 0.3f, 1},   {0.98f, 0.78f, 0.62f, 1},
                             {0.45f, 0.6f, 0.95f, 1}};
  return s;
}

Json ColorJson(engine::Color c) { return Rgba(c.r, c.g, c.b, c.a); }

// Nothing is clamped: a factor of 1.05 turns a red of 1.0 into 1.05.
engine::Color Shade(engine::Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

// The entries of _shades have no names, so their order is what ties each factor to its use.
void AddStyleLooks(Node& root, const StyleColors& s) {
  // Window frames and far walls (0.85), roofs (0.7), lamps (0.8), houses (1.05), bridges (1.3).
  root.Add("StyleSetup")
      .Set("_background", Material(ColorJson(s.fog)))
      .Set("_backgroundCity", Material(ColorJson(s.city)))
      .Set("_buildingsInner", Material(ColorJson(s.buildingsInner)))
      .Set("_buildingsOuter", Material(ColorJson(s.buildingsOuter)))
      .Set("_roadTop", Material(ColorJson(s.roadTop)))
      .Set("_roadSide", Material(ColorJson(s.roadSide)))
      .Set("_shades", Json::array({0.85f, 0.7f, 0.8f, 1.05f, 1.3f}));
}

void WriteStyle(ContentWriter& out, const StyleColors& s) {
  out.Asset(s.path, "Style",
            {{"_water", Material(ColorJson(s.water))},
             {"_cityColors", {{"BuildingsOuter", ColorJson(s.buildingsOuter)}, {"BuildingsInner", ColorJson(s.buildingsInner)}}},
             {"_backgroundColors", {{"Fog", ColorJson(s.fog)}, {"City", ColorJson(s.city)}}},
             {"_roadColors", {{"Top", ColorJson(s.roadTop)}, {"Side", ColorJson(s.roadSide)}}}});
}

void WriteStyles(ContentWriter& out) {
  WriteStyle(out, DayStyle());
  WriteStyle(out, SunsetStyle());
  WriteLaterLevelStyles(out);
}

}  // namespace contentgen
