/*
 * Paints each icon from distance-field shapes in coordinates centred on the origin with y pointing
 * up, so a 124-unit icon reaches 62 units each way. A painter joins or cuts shapes first and then
 * fills them from back to front, since later fills cover earlier ones. The table at the end ties
 * each name and size to its painter; the coordinates are written for that size, so the two change
 * together. Painters keep no state between calls.
 */
#include "Icons.h"

namespace spritegen {
namespace {

using namespace sdf;

// The palette is shared, so a change here recolours each icon that uses the name.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk = Color::Hex(0x2b2b3a);
constexpr Color kGold = Color::Hex(0xffc83a);
constexpr Color kGoldDark = Color::Hex(0xd9901a);
constexpr Color kGoldLight = Color::Hex(0xffe27a);
constexpr Color kRed = Color::Hex(0xe8453c);
constexpr Color kGreen = Color::Hex(0x4ccb5a);
constexpr Color kPurple = Color::Hex(0x8f5bff);
constexpr Color kOrange = Color::Hex(0xff8a2a);
constexpr Color kSteel = Color::Hex(0xb8c0cc);
constexpr float kLine = 4.0f;  // outline width of the outlined icons

void Coin(Painter& p) {
  // The darker disc goes first and is 8 units larger in radius, which leaves it showing as a rim
  // around the gold one.
  p.Fill(Circle({0, 0}, 58), kGoldDark);
  p.Fill(Circle({0, 0}, 50), kGold);
  p.Fill(Ring({0, 0}, 40, 4), Color(kGoldDark.r, kGoldDark.g, kGoldDark.b, 0.6f));
  p.Fill(Star({0, 0}, 26, 11, 5), kGoldLight);
  // A soft gleam on the upper left.
  p.Fill(Intersect(Circle({0, 0}, 50), Circle({-20, 24}, 22)), Color(1, 1, 1, 0.25f));
}

void Video(Painter& p) {
  Shape body = RoundedBox({-14, 0}, {36, 28}, 10);
  Shape lens = Polygon({{20, 0}, {50, 24}, {50, -24}});
  // The lens starts at x = 20, inside the body's right edge at -14 + 36 = 22. Joining them before
  // outlining gives one contour, with no ink line across the seam.
  p.FillOutlined(Union(body, lens), kWhite, kInk, kLine);
  p.Fill(Polygon({{-24, -13}, {-24, 13}, {-2, 0}}), kInk);
}

void NoSignal(Painter& p) {
  const Vector2 c{0, -34};
  // Three rings 22 units apart around a low centre, cut to the wedge within 45 degrees of straight
  // up.
  Shape arcs = Intersect(Union(Union(Ring(c, 22, 11), Ring(c, 44, 11)), Ring(c, 66, 11)), Sector(c, 90, 45));
  Shape waves = Union(arcs, Circle(c, 9));
  p.FillOutlined(waves, kWhite, kInk, kLine);
  // Painted last so that it crosses the waves. Slash draws the same stroke for the other icons, so
  // keep the two alike.
  p.FillOutlined(Capsule({-44, -44}, {44, 44}, 6), kRed, kInk, kLine);
}

void Lock(Painter& p) {
  const Vector2 top{0, 16};
  // The wedge reaches 90 degrees to either side of straight up, which keeps the upper half of the
  // ring. Its ends fall at x = -26 and 26, y = 16, where the legs begin.
  Shape arch = Intersect(Ring(top, 26, 11), Sector(top, 90, 90));
  // The radius 5.5 is half the ring's width of 11, so arch and legs join without a step.
  Shape legs = Union(Capsule({-26, 16}, {-26, 0}, 5.5f), Capsule({26, 16}, {26, 0}, 5.5f));
  p.FillOutlined(Union(arch, legs), kSteel, kInk, kLine);
  // The body's top edge is at -24 + 30 = 6 and the legs run down to 0, so painting it after them
  // hides their lower ends.
  p.FillOutlined(RoundedBox({0, -24}, {40, 30}, 10), kGold, kInk, kLine);
  p.Fill(Union(Circle({0, -18}, 8), Polygon({{0, -20}, {-6, -40}, {6, -40}})), kInk);
}

void Crown(Painter& p) {
  Shape body = Polygon({{-46, -28}, {46, -28}, {52, 26}, {26, 2}, {0, 38}, {-26, 2}, {-52, 26}});
  p.FillOutlined(body, kGold, kInk, kLine);
  // The band spans y from -41 to -23 and covers the crown's base at -28.
  p.FillOutlined(RoundedBox({0, -32}, {48, 9}, 4), kGoldDark, kInk, kLine);
  // These are the polygon's three upper points repeated; move a point there and its ball must move
  // too.
  for (Vector2 tip : {Vector2{-52, 26}, Vector2{0, 38}, Vector2{52, 26}}) p.FillOutlined(Circle(tip, 7), kRed, kInk, 3);
}

void Arrow(Painter& p) {
  Shape shaft = RoundedBox({-16, 0}, {30, 12}, 6);
  // The head's base at x = 8 lies inside the shaft, which ends at -16 + 30 = 14, so the union has
  // no gap.
  Shape head = Polygon({{8, 34}, {50, 0}, {8, -34}});
  p.FillOutlined(Union(shaft, head), kWhite, kInk, kLine);
}

void Hand(Painter& p) {
  Shape finger = Capsule({0, 6}, {0, 44}, 11);
  Shape palm = RoundedBox({8, -20}, {30, 24}, 14);
  Shape thumb = Capsule({-24, -6}, {-40, 12}, 10);
  Shape knuckles = Union(Capsule({20, -2}, {20, 8}, 10), Capsule({34, -6}, {34, 2}, 9));
  // One outline around the union of all the parts; outlining them singly would draw ink between
  // the fingers.
  p.FillOutlined(Union(Union(finger, palm), Union(thumb, knuckles)), kWhite, kInk, kLine);
  // The cuff's top, -50 + 6, meets the palm's bottom, -20 - 24, at y = -44.
  p.FillOutlined(RoundedBox({8, -50}, {24, 6}, 3), Color::Hex(0x3d8bff), kInk, 3);
}

// The common base of the category icons. It has to be painted before the symbol, which it would
// otherwise cover.
void Badge(Painter& p, Color colour) { p.FillOutlined(Circle({0, 0}, 54), colour, kInk, kLine); }

void CategoryNormal(Painter& p) {
  // Plain, so the level's number reads on it.
  Badge(p, kGreen);
  p.Fill(Ring({0, 0}, 44, 4), Color(1, 1, 1, 0.35f));
}

void CategoryBonus(Painter& p) {
  Badge(p, kPurple);
  p.FillOutlined(Star({0, -2}, 36, 16, 5), kGold, kInk, 3);
}

void CategoryBoss(Painter& p) {
  Badge(p, kRed);
  // The cranium reaches down to y = -20 and the jaw up to -6, so the two overlap into one shape.
  Shape skull = Union(Circle({0, 8}, 28), RoundedBox({0, -18}, {17, 12}, 5));
  p.Fill(skull, kWhite);
  p.Fill(Union(Circle({-11, 8}, 8), Circle({11, 8}, 8)), kInk);
  p.Fill(Polygon({{0, -2}, {-4, -9}, {4, -9}}), kInk);
  // Two thin upright bars in ink split the jaw into teeth.
  p.Fill(Union(RoundedBox({-7, -24}, {1.5f, 5}, 1), RoundedBox({7, -24}, {1.5f, 5}, 1)), kInk);
}

void CategoryArena(Painter& p) {
  Badge(p, kOrange);
  p.Fill(Ring({0, 0}, 30, 8), kWhite);
  p.Fill(Circle({0, 0}, 10), kWhite);
}

void RoundButton(Painter& p) {
  // Grey shading only, so the scene's tint gives the colour.
  p.FillGradient(Circle({0, 0}, 60), Color(0.78f, 0.78f, 0.78f), kWhite, -60, 20);
  p.Fill(Ring({0, 0}, 56, 3), Color(1, 1, 1, 0.5f));
}

// Fills its 96 x 96 area to the edges, with no margin. White lets a tint set the colour.
void Panel(Painter& p) { p.Fill(RoundedBox({0, 0}, {48, 48}, 24), kWhite); }

void BarBack(Painter& p) { p.Fill(RoundedBox({0, 0}, {64, 20}, 20), kWhite); }

// The gradient's limits, -16 and 16, are the bar's own bottom and top, so it runs from light grey
// to white over the full height.
void BarFill(Painter& p) { p.FillGradient(RoundedBox({0, 0}, {64, 16}, 16), Color(0.85f, 0.85f, 0.85f), kWhite, -16, 16); }

void Dot(Painter& p) { p.Fill(Circle({0, 0}, 14), kWhite); }

// Shared by both sound icons. The box ends at x = -18 and the cone starts at -24, so they join as
// one shape.
Shape Speaker() {
  Shape box = RoundedBox({-30, 0}, {12, 16}, 4);
  Shape cone = Polygon({{-24, 16}, {4, 40}, {4, -40}, {-24, -16}});
  return Union(box, cone);
}

void SoundOn(Painter& p) {
  p.FillOutlined(Speaker(), kWhite, kInk, kLine);
  const Vector2 c{2, 0};
  // Keeps the parts of the rings within 50 degrees of straight right, in front of the cone.
  Shape waves = Intersect(Union(Ring(c, 24, 7), Ring(c, 42, 7)), Sector(c, 0, 50));
  p.FillOutlined(waves, kWhite, kInk, kLine);
}

/// A red stroke across, as on the no-signal icon.
void Slash(Painter& p) { p.FillOutlined(Capsule({-44, -44}, {44, 44}, 6), kRed, kInk, kLine); }

void SoundOff(Painter& p) {
  // The off icons use steel in place of white, and the stroke comes last to lie on top.
  p.FillOutlined(Speaker(), kSteel, kInk, kLine);
  Slash(p);
}

Shape Phone() { return RoundedBox({0, 0}, {20, 36}, 8); }

void PhoneScreen(Painter& p) { p.Fill(RoundedBox({0, 2}, {13, 24}, 3), Color::Hex(0x3d8bff)); }

void VibrationOn(Painter& p) {
  p.FillOutlined(Phone(), kWhite, kInk, kLine);
  PhoneScreen(p);
  // Buzz marks on both sides.
  for (float side : {-1.0f, 1.0f}) {
    // The inner mark begins at 32 - 4 = 28, clear of the phone's edge at 20; the outer one is
    // shorter. Multiplying by `side` mirrors both.
    p.FillOutlined(Capsule({side * 32, -14}, {side * 32, 14}, 4), kWhite, kInk, 3);
    p.FillOutlined(Capsule({side * 46, -8}, {side * 46, 8}, 4), kWhite, kInk, 3);
  }
}

void VibrationOff(Painter& p) {
  p.FillOutlined(Phone(), kSteel, kInk, kLine);
  Slash(p);
}

/// One paper strip of confetti; the particle colour tints it.
void Confetti(Painter& p) { p.Fill(RoundedBox({0, 0}, {6, 12}, 2), kWhite); }

}  // namespace

// The four numbers in braces cover the rounded ends: 32 for the panel's radius of 24, 20 and 16
// for the bars' radii of 20 and 16. A new radius in a painter needs them checked here.
std::vector<IconDef> Icons() {
  return {
      {"coin", 124, 124, {}, Coin},
      {"video", 124, 124, {}, Video},
      {"no_signal", 124, 124, {}, NoSignal},
      {"lock", 124, 124, {}, Lock},
      {"crown", 124, 124, {}, Crown},
      {"arrow", 124, 124, {}, Arrow},
      {"hand", 124, 124, {}, Hand},
      {"category_normal", 124, 124, {}, CategoryNormal},
      {"category_bonus", 124, 124, {}, CategoryBonus},
      {"category_boss", 124, 124, {}, CategoryBoss},
      {"category_io", 124, 124, {}, CategoryArena},
      {"button_round", 124, 124, {}, RoundButton},
      {"panel", 96, 96, {32, 32, 32, 32}, Panel},
      {"progress_back", 128, 40, {20, 0, 20, 0}, BarBack},
      {"progress_fill", 128, 32, {16, 0, 16, 0}, BarFill},
      {"dot", 32, 32, {}, Dot},
      {"sound_on", 124, 124, {}, SoundOn},
      {"sound_off", 124, 124, {}, SoundOff},
      {"vibration_on", 124, 124, {}, VibrationOn},
      {"vibration_off", 124, 124, {}, VibrationOff},
      {"confetti", 16, 28, {}, Confetti},
  };
}

}  // namespace spritegen
