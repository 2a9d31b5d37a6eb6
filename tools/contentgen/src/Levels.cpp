#include "Levels.h"

#include "Fighters.h"
#include "Styles.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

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

const StyleColors& CandyStyle() {
  static const StyleColors s{"assets/Styles/Candy",
                             {1.0f, 0.55f, 0.8f, 1},   {0.6f, 0.9f, 1.0f, 1},
                             {1.0f, 0.9f, 0.96f, 1},   {0.96f, 0.72f, 0.9f, 1},
                             {0.8f, 0.5f, 0.95f, 1},   {0.55f, 0.4f, 0.6f, 1},
                             {1.0f, 0.95f, 0.5f, 1},   {0.85f, 0.98f, 0.8f, 1},
                             {0.5f, 0.8f, 1.0f, 1}};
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

float LengthOf(const Piece& p) {
  if (p.kind == Piece::Kind::Curve) return std::abs(p.angle) * std::numbers::pi_v<float> / 180.0f * p.radius;
  return p.length;
}

// The small props a stage-1 monster smashes, in the order the lane repeats them.
// Houses, the tallest, come least often, so the street ahead stays in view.
constexpr K LaneKinds[] = {K::Car, K::Bench, K::Lamp, K::Tree, K::House, K::Fence, K::Car, K::Tree};

/// Where a piece's barrier stands, metres along it; the lane is kept clear around it.
constexpr float BarrierAt = 12;
constexpr float BarrierClear = 3.5f;
/// The coin arc round a barrier swings this far out of the lane: a stage-1 monster's half
/// width, the barrier's and a margin.
constexpr float DodgeSwing = 1.8f;
/// Coins keep this far off a prop's box and a pick-up.
constexpr float CoinMargin = 0.35f;

/// The props of one ordinary piece of `length` m: a prop every 3 m down the lane (after the
/// pick-up that draws the monster into it), a second file a monster's width beside it that a
/// grown one takes too (past the first piece), and the edges' and the finale's buildings a
/// grown one needs. A barrier's stretch of the lane stays free.
std::vector<PropPlacement> Furnish(const StreetPlan& plan, float length, int seed, bool first, bool barrier) {
  std::vector<PropPlacement> out;
  int n = seed;
  const float beside = plan.lane > 0 ? plan.lane - 1.4f : plan.lane + 1.4f;
  const float laneEnd = plan.finale ? std::min(length - 3, 12.0f) : length - 3;
  auto clear = [&](float d) { return !barrier || std::fabs(d - BarrierAt) > BarrierClear; };
  for (float d = 6; d < laneEnd; d += 3) {
    const K lane = LaneKinds[n++ % 8];
    if (clear(d)) out.push_back({lane, d, plan.lane});
    if (!first && (n % 2) == 0 && clear(d + 1.5f)) out.push_back({LaneKinds[(n + 3) % 8], d + 1.5f, beside});
  }
  if (plan.sides >= 1)
    for (float d = 6; d < length - 2; d += 9) out.push_back({K::Block, d, (n++ % 2) ? BlockFace : -BlockFace});
  if (plan.sides >= 2)
    for (float d = 10; d < length - 2; d += 12) out.push_back({K::Tower, d, (n++ % 2) ? -TowerFace : TowerFace});
  if (plan.finale)
    for (float d = 14; d < length - 2; d += 5) out.push_back({(n++ % 2) ? K::Tower : K::Block, d, 0});
  return out;
}

/// A road with its street plans: the boss levels' roads are furnished with props, the bonus
/// roads carry pick-ups and coins only.
struct PlannedRoad {
  const RoadDesc* road;
  const std::vector<StreetPlan>* plans;
  bool furnished;
};

/// Barriers go on the first two long ordinary pieces, while the monster is small enough to
/// pass beside them (at its last stage they would do nothing).
bool HasBarrier(const PlannedRoad& r, size_t index) {
  int before = 0;
  for (size_t i = 0; i <= index && i < r.road->pieces.size(); ++i) {
    const Piece& p = r.road->pieces[i];
    if (p.kind == Piece::Kind::Split || (*r.plans)[i].finale || LengthOf(p) < 18) continue;
    if (i == index) return before < 2;
    ++before;
  }
  return false;
}

std::vector<PropPlacement> PropsOf(const PlannedRoad& r, size_t i) {
  const Piece& piece = r.road->pieces[i];
  if (!r.furnished || piece.kind == Piece::Kind::Split) return {};
  return Furnish((*r.plans)[i], LengthOf(piece), static_cast<int>(i) * 3, i == 0, HasBarrier(r, i));
}

/// The ordinary piece's own pick-ups: one at its start on a boss road, a row down the lane on
/// a bonus road (leaving the barrier's stretch free).
std::vector<Pickup> PickupsOf(const StreetPlan& plan, float length, bool furnished, bool barrier) {
  if (furnished) return {{2, plan.lane}};
  std::vector<Pickup> out;
  for (float d = 2; d < length - 1; d += 4)
    if (!barrier || d < BarrierAt - 6 || d > BarrierAt + BarrierClear) out.push_back({d, plan.lane});
  return out;
}

float Ease(float t) { return 0.5f - 0.5f * std::cos(t * std::numbers::pi_v<float>); }

PieceItems ItemsOf(const PlannedRoad& r, size_t i) {
  PieceItems items;
  const Piece& piece = r.road->pieces[i];
  if (piece.kind == Piece::Kind::Split) return items;
  const StreetPlan& plan = (*r.plans)[i];
  const float length = LengthOf(piece), lane = plan.lane;
  const bool barrier = HasBarrier(r, i);
  const std::vector<PropPlacement> props = PropsOf(r, i);

  std::vector<std::pair<float, float>> coins;  // (along, sideways)
  // A line after the piece's first pick-up; on a bonus road, one between each two.
  for (const Pickup& p : piece.pickups) {
    coins.push_back({p.at + 1.1f, lane});
    coins.push_back({p.at + 2.0f, lane});
    if (r.furnished) break;
  }
  if (barrier) {
    // Out of the lane before the barrier and back in after it.
    const float out = lane > 0.5f ? lane - DodgeSwing : lane < -0.5f ? lane + DodgeSwing : -DodgeSwing;
    for (int k = 0; k < 4; ++k) {
      const float t = static_cast<float>(k) / 3.0f;
      coins.push_back({BarrierAt - 3.6f + 0.9f * static_cast<float>(k), lane + (out - lane) * Ease(t)});
      coins.push_back({BarrierAt + 0.9f + 0.9f * static_cast<float>(k), out + (lane - out) * Ease(t)});
    }
    coins.push_back({BarrierAt, out});
    // A bonus road's barrier has its pad, so a player who knows can keep the lane.
    items.obstacles.push_back({BarrierAt, lane, r.furnished ? 0.0f : 4.5f});
  }
  // Into the next ordinary piece's lane at the end (a split's branches are chosen by steering).
  if (i + 1 < r.road->pieces.size() && r.road->pieces[i + 1].kind != Piece::Kind::Split && !plan.finale) {
    const float next = (*r.plans)[i + 1].lane;
    for (int k = 0; k < 5; ++k) {
      const float t = static_cast<float>(k) / 4.0f;
      coins.push_back({length - 4.2f + 0.9f * static_cast<float>(k), lane + (next - lane) * Ease(t)});
    }
  }

  auto blocked = [&](float d, float x) {
    for (const PropPlacement& p : props) {
      const engine::Vector3 s = PropSize(p.kind);
      if (std::fabs(x - p.x) < s.x * 0.5f + CoinMargin && std::fabs(d - p.at) < s.z * 0.5f + CoinMargin) return true;
    }
    for (const Pickup& p : piece.pickups)
      if (std::fabs(x - p.x) < 0.9f && std::fabs(d - p.at) < 0.9f) return true;
    if (barrier && std::fabs(x - lane) < 1.0f && std::fabs(d - BarrierAt) < 0.8f) return true;
    return d <= 0.3f || d >= length - 0.3f;
  };
  std::sort(coins.begin(), coins.end());
  for (const auto& [d, x] : coins)
    if (!blocked(d, x)) items.coins.push_back({d, 1, 1, x, x});
  return items;
}

/// A road from its pieces and plans, with each ordinary piece's pick-ups and a short row on
/// each split's branch; on a boss road smashing, not collecting, grows the monster.
RoadDesc MakeRoad(const char* name, const StyleColors& style, const std::vector<Piece>& pieces,
                  const std::vector<StreetPlan>& plans, bool furnished) {
  RoadDesc r;
  r.name = name;
  r.style = &style;
  r.pieces = pieces;
  const PlannedRoad planned{&r, &plans, furnished};
  for (size_t i = 0; i < r.pieces.size(); ++i) {
    Piece& p = r.pieces[i];
    if (p.kind == Piece::Kind::Split) p.pickups = furnished ? Row(4, 6, 3, 0) : Row(2, 4, 4, 0);
    else p.pickups = PickupsOf(plans[i], LengthOf(p), furnished, HasBarrier(planned, i));
  }
  return r;
}

struct LevelSource {
  LevelContent content;
  std::vector<StreetPlan> plans;
};

struct BonusSource {
  BonusContent content;
  std::vector<StreetPlan> plans;
};

const std::vector<LevelSource>& Sources() {
  using P = Piece;
  static const std::vector<LevelSource> levels = [] {
    auto level = [](game::Stage stage, const char* road, const char* roadPath, const char* boss, float scale,
                    int health, const StyleColors& style, std::vector<Piece> pieces, std::vector<StreetPlan> plans) {
      LevelSource s{{stage, roadPath, boss, scale, health, 8, {}}, plans};
      s.content.road = MakeRoad(road, style, pieces, s.plans, true);
      return s;
    };
    const StreetPlan split{0, 0, false};
    std::vector<LevelSource> v;
    // At 3.5 m/s on ordinary parts and 7 m/s on branches each road takes 38 to 50 seconds.
    v.push_back(level(game::Stage::Level2, "Dunes1", "templates/Roads/Dunes1", "templates/Bosses/Brute2",
                      3.2f, 130, DesertStyle(),
                      {P::Straight(26), P::Curve(35, 32), P::Straight(22), P::Split(30, 1), P::Straight(18),
                       P::Curve(-45, 28), P::Straight(28)},
                      {{1.5f, 0, false}, {-1.5f, 1, false}, {0, 1, false}, split, {1.5f, 2, false},
                       {-1.5f, 2, false}, {0, 2, true}}));
    v.push_back(level(game::Stage::Level3, "Neon1", "templates/Roads/Neon1", "templates/Bosses/Brute3", 3.4f,
                      140, NightStyle(),
                      {P::Straight(30), P::Curve(-50, 26), P::Straight(20), P::Curve(50, 26), P::Split(34, 0),
                       P::Straight(22), P::Straight(30)},
                      {{-1.5f, 0, false}, {1.5f, 1, false}, {0, 1, false}, {-1.5f, 2, false}, split,
                       {1.5f, 2, false}, {0, 2, true}}));
    v.push_back(level(game::Stage::Level4, "Garden1", "templates/Roads/Garden1", "templates/Bosses/Brute4",
                      3.6f, 150, MintStyle(),
                      {P::Straight(24), P::Curve(60, 24), P::Straight(26), P::Split(36, 1), P::Curve(-40, 34),
                       P::Straight(20), P::Curve(30, 40), P::Straight(30)},
                      {{0, 0, false}, {1.5f, 1, false}, {-1.5f, 1, false}, split, {1.5f, 2, false},
                       {-1.5f, 2, false}, {0, 2, false}, {0, 2, true}}));
    v.push_back(level(game::Stage::Level5, "Frost1", "templates/Roads/Frost1", "templates/Bosses/Brute5",
                      3.8f, 160, SnowStyle(),
                      {P::Straight(28), P::Curve(-30, 40), P::Straight(24), P::Split(32, 0), P::Straight(20),
                       P::Split(30, 1), P::Curve(45, 30), P::Straight(32)},
                      {{-1.5f, 0, false}, {0, 1, false}, {1.5f, 1, false}, split, {-1.5f, 2, false}, split,
                       {1.5f, 2, false}, {0, 2, true}}));
    v.push_back(level(game::Stage::Level6, "Dusk1", "templates/Roads/Dusk1", "templates/Bosses/Brute6", 4.0f,
                      170, SunsetStyle(),
                      {P::Straight(30), P::Curve(40, 30), P::Straight(24), P::Curve(-60, 26), P::Split(36, 1),
                       P::Straight(24), P::Curve(35, 36), P::Straight(34)},
                      {{1.5f, 0, false}, {0, 1, false}, {-1.5f, 1, false}, {1.5f, 2, false}, split,
                       {-1.5f, 2, false}, {0, 2, false}, {0, 2, true}}));
    return v;
  }();
  return levels;
}

const std::vector<BonusSource>& BonusSources() {
  using P = Piece;
  static const std::vector<BonusSource> levels = [] {
    auto bonus = [](game::Stage stage, const char* road, const char* roadPath, const StyleColors& style,
                    std::vector<Piece> pieces, std::vector<float> lanes) {
      BonusSource s{{stage, roadPath, {}}, {}};
      for (float lane : lanes) s.plans.push_back({lane, 0, false});
      s.content.road = MakeRoad(road, style, pieces, s.plans, false);
      return s;
    };
    // Pick-ups all the way, so the monster still reaches its last shape; each road takes
    // 30 to 40 seconds and ends on the bonus finish.
    std::vector<BonusSource> v;
    v.push_back(bonus(game::Stage::BonusLevel2, "Meadow1", "templates/Roads/Meadow1", MintStyle(),
                      {P::Straight(26), P::Curve(45, 26), P::Split(36, 1), P::Straight(22), P::Curve(-40, 30),
                       P::Straight(24)},
                      {1.5f, -1.5f, 0, 0, 1.5f, 0}));
    v.push_back(bonus(game::Stage::BonusLevel3, "Glacier1", "templates/Roads/Glacier1", SnowStyle(),
                      {P::Straight(28), P::Curve(-55, 24), P::Straight(20), P::Split(34, 0), P::Curve(35, 36),
                       P::Straight(22)},
                      {-1.5f, 1.5f, 0, 0, -1.5f, 0}));
    v.push_back(bonus(game::Stage::BonusLevel4, "Canyon1", "templates/Roads/Canyon1", DesertStyle(),
                      {P::Straight(24), P::Curve(30, 40), P::Straight(20), P::Curve(-30, 40), P::Split(36, 1),
                       P::Straight(26)},
                      {0, 1.5f, -1.5f, 1.5f, 0, 0}));
    v.push_back(bonus(game::Stage::BonusLevel5, "Neon2", "templates/Roads/Neon2", NightStyle(),
                      {P::Straight(30), P::Split(32, 0), P::Straight(20), P::Curve(60, 24), P::Straight(18),
                       P::Curve(-45, 26), P::Straight(20)},
                      {1.5f, 0, -1.5f, 1.5f, -1.5f, 1.5f, 0}));
    v.push_back(bonus(game::Stage::BonusLevel6, "Candy1", "templates/Roads/Candy1", CandyStyle(),
                      {P::Straight(26), P::Curve(-35, 32), P::Straight(22), P::Split(34, 1), P::Curve(50, 28),
                       P::Straight(24)},
                      {-1.5f, 1.5f, -1.5f, 0, 1.5f, 0}));
    return v;
  }();
  return levels;
}

// The flying monsters' level: a bonus road of pick-ups and coins with nothing on it a flyer
// has to smash, played in a bonus level's scene (the road is what makes a level an air one).
const std::vector<BonusSource>& AirSources() {
  using P = Piece;
  static const std::vector<BonusSource> levels = [] {
    BonusSource s{{game::Stage::BonusLevel6, "templates/Roads/Sky1", {}}, {}};
    for (float lane : {0.0f, 1.5f, -1.5f, 0.0f, 1.5f, 0.0f}) s.plans.push_back({lane, 0, false});
    s.content.road = MakeRoad("Sky1", CandyStyle(),
                              {P::Straight(26), P::Curve(40, 30), P::Straight(22), P::Split(34, 0), P::Curve(-45, 28),
                               P::Straight(24)},
                              s.plans, false);
    s.content.road.levelType = 1;
    return std::vector<BonusSource>{s};
  }();
  return levels;
}

std::optional<PlannedRoad> FindPlanned(const std::string& road) {
  for (const LevelSource& s : Sources())
    if (s.content.road.name == road) return PlannedRoad{&s.content.road, &s.plans, true};
  for (const BonusSource& s : BonusSources())
    if (s.content.road.name == road) return PlannedRoad{&s.content.road, &s.plans, false};
  for (const BonusSource& s : AirSources())
    if (s.content.road.name == road) return PlannedRoad{&s.content.road, &s.plans, false};
  return std::nullopt;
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

const std::vector<BonusContent>& LaterBonusLevels() {
  static const std::vector<BonusContent> levels = [] {
    std::vector<BonusContent> v;
    for (const BonusSource& s : BonusSources()) v.push_back(s.content);
    return v;
  }();
  return levels;
}

const std::vector<BonusContent>& AirLevels() {
  static const std::vector<BonusContent> levels = [] {
    std::vector<BonusContent> v;
    for (const BonusSource& s : AirSources()) v.push_back(s.content);
    return v;
  }();
  return levels;
}

std::vector<PropPlacement> LaterLevelProps(const std::string& road, int pieceNumber) {
  const std::optional<PlannedRoad> r = FindPlanned(road);
  const size_t i = static_cast<size_t>(pieceNumber - 1);
  if (!r || pieceNumber < 1 || i >= r->plans->size()) return {};
  return PropsOf(*r, i);
}

PieceItems PlannedRoadItems(const std::string& road, int pieceNumber) {
  const std::optional<PlannedRoad> r = FindPlanned(road);
  const size_t i = static_cast<size_t>(pieceNumber - 1);
  if (!r || pieceNumber < 1 || i >= r->plans->size()) return {};
  return ItemsOf(*r, i);
}

std::vector<PropPlacement> Level1DenseProps(int pieceNumber) {
  // Between and after the pick-ups the bot follows, in their lanes; the first piece (what
  // the level shows before its start) is left as it is.
  static const std::map<int, std::vector<PropPlacement>> props = {
      {2, {{K::House, 15.5f, 1.5f}, {K::Car, 9, -1.4f}, {K::House, 20.5f, 0.6f}}},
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
  for (const StyleColors* s : {&DesertStyle(), &NightStyle(), &MintStyle(), &SnowStyle(), &CandyStyle()})
    WriteStyle(out, *s);
}

void WriteLaterLevelBosses(ContentWriter& out) {
  for (const LevelContent& l : LaterLevels()) WriteBoss(out, {l.bossPath, l.bossScale, l.bossHealth, l.bossDamage});
}

}  // namespace contentgen
