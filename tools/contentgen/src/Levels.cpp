#include "Levels.h"

#include "Fighters.h"
#include "Styles.h"

#include <cmath>
#include <map>
#include <numbers>

namespace contentgen {
namespace {

using K = PropKind;

const StyleColors& DesertStyle() {
  static const StyleColors s{"assets/Styles/Desert",
                             {0.95f, 0.7f, 0.42f, 1},  {0.86f, 0.55f, 0.38f, 1},
                             {0.98f, 0.88f, 0.7f, 1},  {0.9f, 0.74f, 0.56f, 1},
                             {0.45f, 0.7f, 0.95f, 1},  {0.55f, 0.45f, 0.4f, 1},
                             {0.95f, 0.65f, 0.3f, 1},  {0.93f, 0.8f, 0.55f, 1},
                             {0.25f, 0.65f, 0.75f, 1}};
  return s;
}

const StyleColors& NightStyle() {
  static const StyleColors s{"assets/Styles/Night",
                             {0.45f, 0.5f, 0.95f, 1},  {0.85f, 0.4f, 0.9f, 1},
                             {0.22f, 0.24f, 0.42f, 1}, {0.3f, 0.3f, 0.55f, 1},
                             {0.06f, 0.07f, 0.2f, 1},  {0.28f, 0.28f, 0.36f, 1},
                             {0.3f, 0.95f, 0.9f, 1},   {0.25f, 0.35f, 0.5f, 1},
                             {0.15f, 0.25f, 0.55f, 1}};
  return s;
}

const StyleColors& MintStyle() {
  static const StyleColors s{"assets/Styles/Mint",
                             {0.55f, 0.9f, 0.75f, 1},  {0.98f, 0.95f, 0.6f, 1},
                             {0.82f, 0.96f, 0.9f, 1},  {0.6f, 0.82f, 0.76f, 1},
                             {0.38f, 0.8f, 0.85f, 1},  {0.4f, 0.5f, 0.5f, 1},
                             {0.95f, 0.55f, 0.55f, 1}, {0.7f, 0.9f, 0.55f, 1},
                             {0.3f, 0.75f, 0.8f, 1}};
  return s;
}

const StyleColors& SnowStyle() {
  static const StyleColors s{"assets/Styles/Snow",
                             {0.7f, 0.85f, 1.0f, 1},   {0.95f, 0.7f, 0.75f, 1},
                             {0.9f, 0.94f, 1.0f, 1},   {0.75f, 0.82f, 0.92f, 1},
                             {0.55f, 0.7f, 0.92f, 1},  {0.5f, 0.55f, 0.65f, 1},
                             {0.6f, 0.8f, 1.0f, 1},    {0.96f, 0.97f, 1.0f, 1},
                             {0.4f, 0.65f, 0.9f, 1}};
  return s;
}

/// How one ordinary piece's street is furnished.
struct StreetPlan {
  float lane;   ///< where the piece's pick-up draws the monster and its small props stand
  int sides;    ///< 0 nothing beside the lane, 1 blocks at the road's edges, 2 blocks and towers
  bool finale;  ///< the last stretch: one big building after another in the middle
};

/// Pieces with the plans of their ordinary ones (none for a split) and the road around them.
struct LevelRoad {
  std::vector<Piece> pieces;
  std::vector<StreetPlan> plans;  ///< one per piece; ignored for a split
};

float LengthOf(const Piece& p) {
  if (p.kind == Piece::Kind::Curve) return std::abs(p.angle) * std::numbers::pi_v<float> / 180.0f * p.radius;
  return p.length;
}

// The small props a stage-1 monster smashes, in the order the lane repeats them.
// Houses, the tallest, come least often, so the street ahead stays in view.
constexpr K LaneKinds[] = {K::Car, K::Bench, K::Lamp, K::Tree, K::House, K::Fence, K::Car, K::Tree};

/// The props of one ordinary piece of `length` m: a prop every 3 m down the lane (after the
/// pick-up that draws the monster into it), a second file a monster's width beside it that a
/// grown one takes too (past the first piece), and the edges' and the finale's buildings a
/// grown one needs.
std::vector<PropPlacement> Furnish(const StreetPlan& plan, float length, int seed, bool first) {
  std::vector<PropPlacement> out;
  int n = seed;
  const float beside = plan.lane > 0 ? plan.lane - 1.4f : plan.lane + 1.4f;
  const float laneEnd = plan.finale ? std::min(length - 3, 12.0f) : length - 3;
  for (float d = 6; d < laneEnd; d += 3) {
    out.push_back({LaneKinds[n++ % 8], d, plan.lane});
    if (!first && (n % 2) == 0) out.push_back({LaneKinds[(n + 3) % 8], d + 1.5f, beside});
  }
  if (plan.sides >= 1)
    for (float d = 6; d < length - 2; d += 9) out.push_back({K::Block, d, (n++ % 2) ? BlockFace : -BlockFace});
  if (plan.sides >= 2)
    for (float d = 10; d < length - 2; d += 12) out.push_back({K::Tower, d, (n++ % 2) ? -TowerFace : TowerFace});
  if (plan.finale)
    for (float d = 14; d < length - 2; d += 5) out.push_back({(n++ % 2) ? K::Tower : K::Block, d, 0});
  return out;
}

/// A road from its pieces and plans: one pick-up at the start of each ordinary piece in its
/// lane and a short row on each split's branch, so smashing, not collecting, grows the monster.
RoadDesc MakeRoad(const char* name, const StyleColors& style, LevelRoad layout) {
  RoadDesc r;
  r.name = name;
  r.style = &style;
  for (size_t i = 0; i < layout.pieces.size(); ++i) {
    Piece p = layout.pieces[i];
    if (p.kind == Piece::Kind::Split) p.pickups = Row(4, 6, 3, 0);
    else p.pickups = {{2, layout.plans[i].lane}};
    r.pieces.push_back(std::move(p));
  }
  return r;
}

struct LevelSource {
  LevelContent content;
  std::vector<StreetPlan> plans;
};

const std::vector<LevelSource>& Sources() {
  using P = Piece;
  static const std::vector<LevelSource> levels = [] {
    auto level = [](game::Stage stage, const char* label, const char* road, const char* roadPath,
                    const char* boss, float scale, int health, const StyleColors& style,
                    std::vector<Piece> pieces, std::vector<StreetPlan> plans) {
      LevelSource s{{stage, label, roadPath, boss, scale, health, 8, {}}, plans};
      s.content.road = MakeRoad(road, style, {std::move(pieces), std::move(plans)});
      return s;
    };
    const StreetPlan split{0, 0, false};
    std::vector<LevelSource> v;
    // At 3.5 m/s on ordinary parts and 7 m/s on branches each road takes 38 to 50 seconds.
    v.push_back(level(game::Stage::Level2, "Level 2", "Dunes1", "templates/Roads/Dunes1", "templates/Bosses/Brute2",
                      3.2f, 130, DesertStyle(),
                      {P::Straight(26), P::Curve(35, 32), P::Straight(22), P::Split(30, 1), P::Straight(18),
                       P::Curve(-45, 28), P::Straight(28)},
                      {{1.5f, 0, false}, {-1.5f, 1, false}, {0, 1, false}, split, {1.5f, 2, false},
                       {-1.5f, 2, false}, {0, 2, true}}));
    v.push_back(level(game::Stage::Level3, "Level 3", "Neon1", "templates/Roads/Neon1", "templates/Bosses/Brute3", 3.4f,
                      140, NightStyle(),
                      {P::Straight(30), P::Curve(-50, 26), P::Straight(20), P::Curve(50, 26), P::Split(34, 0),
                       P::Straight(22), P::Straight(30)},
                      {{-1.5f, 0, false}, {1.5f, 1, false}, {0, 1, false}, {-1.5f, 2, false}, split,
                       {1.5f, 2, false}, {0, 2, true}}));
    v.push_back(level(game::Stage::Level4, "Level 4", "Garden1", "templates/Roads/Garden1", "templates/Bosses/Brute4",
                      3.6f, 150, MintStyle(),
                      {P::Straight(24), P::Curve(60, 24), P::Straight(26), P::Split(36, 1), P::Curve(-40, 34),
                       P::Straight(20), P::Curve(30, 40), P::Straight(30)},
                      {{0, 0, false}, {1.5f, 1, false}, {-1.5f, 1, false}, split, {1.5f, 2, false},
                       {-1.5f, 2, false}, {0, 2, false}, {0, 2, true}}));
    v.push_back(level(game::Stage::Level5, "Level 5", "Frost1", "templates/Roads/Frost1", "templates/Bosses/Brute5",
                      3.8f, 160, SnowStyle(),
                      {P::Straight(28), P::Curve(-30, 40), P::Straight(24), P::Split(32, 0), P::Straight(20),
                       P::Split(30, 1), P::Curve(45, 30), P::Straight(32)},
                      {{-1.5f, 0, false}, {0, 1, false}, {1.5f, 1, false}, split, {-1.5f, 2, false}, split,
                       {1.5f, 2, false}, {0, 2, true}}));
    v.push_back(level(game::Stage::Level6, "Level 6", "Dusk1", "templates/Roads/Dusk1", "templates/Bosses/Brute6", 4.0f,
                      170, SunsetStyle(),
                      {P::Straight(30), P::Curve(40, 30), P::Straight(24), P::Curve(-60, 26), P::Split(36, 1),
                       P::Straight(24), P::Curve(35, 36), P::Straight(34)},
                      {{1.5f, 0, false}, {0, 1, false}, {-1.5f, 1, false}, {1.5f, 2, false}, split,
                       {-1.5f, 2, false}, {0, 2, false}, {0, 2, true}}));
    return v;
  }();
  return levels;
}

}  // namespace

const std::vector<LevelContent>& LaterLevels() {
  static const std::vector<LevelContent> levels = [] {
    std::vector<LevelContent> v;
    for (const LevelSource& s : Sources()) v.push_back(s.content);
    return v;
  }();
  return levels;
}

std::vector<PropPlacement> LaterLevelProps(const std::string& road, int pieceNumber) {
  for (const LevelSource& s : Sources()) {
    if (s.content.road.name != road) continue;
    const size_t i = static_cast<size_t>(pieceNumber - 1);
    if (i >= s.plans.size() || s.content.road.pieces[i].kind == Piece::Kind::Split) return {};
    return Furnish(s.plans[i], LengthOf(s.content.road.pieces[i]), (pieceNumber - 1) * 3, pieceNumber == 1);
  }
  return {};
}

std::vector<PropPlacement> Level1DenseProps(int pieceNumber) {
  // Between and after the pick-ups the bot follows, in their lanes; the first piece (what
  // the level shows before its start) is left as it is.
  static const std::map<int, std::vector<PropPlacement>> props = {
      {2, {{K::House, 15.5f, 1.5f}, {K::Car, 18, 1.5f}, {K::House, 20.5f, 0.6f}}},
      {3, {{K::House, 2, -1.5f}, {K::Car, 8, -0.4f}, {K::House, 14, -1.5f}, {K::House, 16.5f, -1.5f}}},
      {5, {{K::Car, 2.5f, -1.2f}, {K::House, 9, -1.5f}, {K::Car, 11.5f, -0.6f}}},
      {6, {{K::House, 2, -1.5f}, {K::House, 6.5f, 0}, {K::House, 11, 0}, {K::House, 16.5f, -1.5f},
           {K::House, 19.5f, -0.8f}}},
      {7, {{K::House, 2, 0}, {K::Car, 8, 1.2f}, {K::House, 13, -1.3f}, {K::House, 18, 1.4f}, {K::House, 23, 0}}},
  };
  auto it = props.find(pieceNumber);
  return it == props.end() ? std::vector<PropPlacement>{} : it->second;
}

void WriteLaterLevelStyles(ContentWriter& out) {
  for (const StyleColors* s : {&DesertStyle(), &NightStyle(), &MintStyle(), &SnowStyle()}) WriteStyle(out, *s);
}

void WriteLaterLevelBosses(ContentWriter& out) {
  for (const LevelContent& l : LaterLevels()) WriteBoss(out, {l.bossPath, l.bossScale, l.bossHealth, l.bossDamage});
}

}  // namespace contentgen
