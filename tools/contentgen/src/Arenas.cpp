/*
 * Describes eight arena levels as data and turns them into assets and scene objects. ArenaLevels
 * builds the table once; WriteArenaContent then writes the rivals' animator, the styles, roads,
 * building templates and baked walkable meshes that scenes refer to by path. For a level's scene,
 * AddArenaPlatform lays the floor, walls, buildings and rivals, and the rivals' container it
 * returns is what the wiring of AddArenaPlay and AddArenaViews needs. Arena names and building
 * kind names tie these parts together, since asset paths and respawn keys are made from them.
 */
#include "Arenas.h"

#include "AnimatorDesc.h"
#include "ArenaHud.h"
#include "Crowds.h"
#include "Figure.h"
#include "Props.h"
#include "RoadBuilder.h"
#include "Styles.h"

#include <engine/navigation/NavMeshBaker.h>

#include <cmath>
#include <stdexcept>

namespace contentgen {

using engine::Color;
using engine::Vector3;

namespace {

// WriteRivalAnimator writes the controller here once, and the rivals of all arenas share it.
inline constexpr const char* RivalAnimatorPath = "animators/Rival";
/// The rivals' agents and the mesh they walk on: the mesh keeps this far from walls and cut-outs.
inline constexpr float RivalRadius = 0.6f;
/// The rivals' figure scale: about the monster's size at its last shape.
inline constexpr float RivalModelScale = 2.0f;

// The name serves as node name, template file name and respawn key, so it must be unique within a
// theme. Rows are filled by position: one that gives nx has to give cylinder first, and one that
// stops after addingSize is a box with 2, 2, 2.
struct BuildingKind {
  const char* name;
  Vector3 size;
  int minStage;
  float addingSize;  ///< growth before the monster's last shape
  bool cylinder = false;
  int nx = 2, ny = 2, nz = 2;
};

/// Small, middle and tall buildings of each theme: the small ones any monster eats, the
/// others a grown one (the monster's collision decides by stage).
const BuildingKind* KindsOf(ArenaTheme theme) {
  // A kind is referred to by its index: 0 small, 1 middle, 2 tall, with minStage 1, 2 and 3.
  // Callers get a bare pointer and loop to 3, so a table must keep exactly three rows, and it is
  // static to outlive the call.
  static const BuildingKind town[3] = {{"Hut", {2.2f, 2.2f, 2.2f}, 1, 0.12f},
                                       {"House", {3.0f, 3.4f, 3.0f}, 2, 0.16f},
                                       {"Tower", {2.6f, 6.0f, 2.6f}, 3, 0.2f, false, 2, 3, 2}};
  // The last three numbers follow the proportions: the Skyscraper, 3 x 8.5 x 3, has 2, 4, 2, with
  // the most along its tallest side.
  static const BuildingKind city[3] = {{"Kiosk", {2.0f, 2.0f, 2.0f}, 1, 0.12f},
                                       {"Block", {3.4f, 4.0f, 3.4f}, 2, 0.16f},
                                       {"Skyscraper", {3.0f, 8.5f, 3.0f}, 3, 0.22f, false, 2, 4, 2}};
  static const BuildingKind military[3] = {{"Tent", {2.6f, 1.6f, 2.6f}, 1, 0.12f},
                                           {"Bunker", {4.2f, 2.2f, 3.0f}, 2, 0.16f, false, 3, 1, 2},
                                           {"Watchtower", {2.0f, 6.5f, 2.0f}, 3, 0.2f, false, 1, 4, 1}};
  static const BuildingKind construction[3] = {{"Shed", {2.2f, 2.0f, 2.2f}, 1, 0.12f},
                                               {"Scaffold", {3.2f, 4.4f, 3.2f}, 2, 0.16f, false, 2, 3, 2},
                                               {"Crane", {1.6f, 9.0f, 1.6f}, 3, 0.22f, false, 1, 5, 1}};
  // The Chimney sets cylinder, as the Mast and Floodlight below do; such kinds keep x and z equal.
  static const BuildingKind factory[3] = {{"Store", {2.4f, 2.0f, 2.4f}, 1, 0.12f},
                                          {"Hall", {5.0f, 3.0f, 3.6f}, 2, 0.16f, false, 3, 2, 2},
                                          {"Chimney", {1.8f, 8.0f, 1.8f}, 3, 0.22f, true, 1, 4, 1}};
  static const BuildingKind ship[3] = {{"Crate", {2.0f, 2.0f, 2.0f}, 1, 0.12f},
                                       {"Container", {2.4f, 2.6f, 5.6f}, 2, 0.16f, false, 1, 2, 3},
                                       {"Mast", {1.4f, 8.0f, 1.4f}, 3, 0.22f, true, 1, 4, 1}};
  static const BuildingKind stadium[3] = {{"Booth", {2.0f, 2.2f, 2.0f}, 1, 0.12f},
                                          {"Scoreboard", {4.4f, 3.6f, 1.6f}, 2, 0.16f, false, 3, 2, 1},
                                          {"Floodlight", {1.2f, 8.0f, 1.2f}, 3, 0.22f, true, 1, 4, 1}};
  switch (theme) {
    // Ring reuses the town's kinds, but its templates are still written apart, because the path
    // holds the arena's name and the colours come from its own style.
    case ArenaTheme::Town:
    case ArenaTheme::Ring: return town;
    case ArenaTheme::City: return city;
    case ArenaTheme::Military: return military;
    case ArenaTheme::Construction: return construction;
    case ArenaTheme::Factory: return factory;
    case ArenaTheme::Ship: return ship;
    case ArenaTheme::Stadium: return stadium;
  }
  // Reached only by a value outside the listed themes. Leaving out a default lets compilers warn
  // when a new theme has no case.
  return town;
}

// The tables are static because ArenaLevel and RoadDesc store the style's address instead of a
// copy.
const StyleColors& ArenaStyle(ArenaTheme theme) {
  // The six themed arenas wear colours of their own; the first two borrow the road levels'.
  static const StyleColors city{"assets/Styles/ArenaCity",
                                {0.55f, 0.62f, 0.75f, 1}, {0.85f, 0.8f, 0.7f, 1},  {0.8f, 0.86f, 0.95f, 1},
                                {0.6f, 0.66f, 0.78f, 1},  {0.35f, 0.55f, 0.9f, 1}, {0.42f, 0.44f, 0.5f, 1},
                                {0.9f, 0.85f, 0.4f, 1},   {0.62f, 0.66f, 0.62f, 1}, {0.3f, 0.55f, 0.85f, 1}};
  // Colours are given by position, so their order has to follow the fields of StyleColors.
  static const StyleColors military{"assets/Styles/ArenaMilitary",
                                    {0.45f, 0.52f, 0.3f, 1},  {0.62f, 0.58f, 0.4f, 1}, {0.86f, 0.84f, 0.72f, 1},
                                    {0.6f, 0.62f, 0.48f, 1},  {0.5f, 0.66f, 0.8f, 1},  {0.5f, 0.46f, 0.36f, 1},
                                    {0.85f, 0.7f, 0.25f, 1},  {0.58f, 0.55f, 0.38f, 1}, {0.35f, 0.5f, 0.55f, 1}};
  static const StyleColors construction{"assets/Styles/ArenaConstruction",
                                        {0.98f, 0.7f, 0.15f, 1}, {0.7f, 0.72f, 0.76f, 1}, {0.95f, 0.9f, 0.8f, 1},
                                        {0.82f, 0.76f, 0.66f, 1}, {0.45f, 0.65f, 0.95f, 1}, {0.5f, 0.48f, 0.46f, 1},
                                        {0.98f, 0.82f, 0.2f, 1}, {0.78f, 0.66f, 0.5f, 1}, {0.3f, 0.6f, 0.8f, 1}};
  static const StyleColors factory{"assets/Styles/ArenaFactory",
                                   {0.72f, 0.36f, 0.3f, 1}, {0.55f, 0.58f, 0.62f, 1}, {0.78f, 0.74f, 0.72f, 1},
                                   {0.55f, 0.5f, 0.5f, 1},  {0.55f, 0.6f, 0.7f, 1},  {0.36f, 0.36f, 0.4f, 1},
                                   {0.95f, 0.6f, 0.2f, 1},  {0.46f, 0.46f, 0.48f, 1}, {0.3f, 0.42f, 0.5f, 1}};
  static const StyleColors ship{"assets/Styles/ArenaShip",
                                {0.9f, 0.3f, 0.25f, 1},  {0.25f, 0.5f, 0.85f, 1}, {0.8f, 0.92f, 1.0f, 1},
                                {0.6f, 0.78f, 0.92f, 1}, {0.25f, 0.55f, 0.95f, 1}, {0.55f, 0.42f, 0.3f, 1},
                                {0.98f, 0.95f, 0.9f, 1}, {0.15f, 0.45f, 0.7f, 1}, {0.15f, 0.45f, 0.75f, 1}};
  static const StyleColors stadium{"assets/Styles/ArenaStadium",
                                   {0.95f, 0.95f, 0.98f, 1}, {0.9f, 0.3f, 0.35f, 1}, {0.75f, 0.85f, 1.0f, 1},
                                   {0.5f, 0.55f, 0.75f, 1},  {0.2f, 0.35f, 0.8f, 1},  {0.6f, 0.6f, 0.66f, 1},
                                   {0.98f, 0.98f, 0.98f, 1}, {0.3f, 0.62f, 0.3f, 1},  {0.3f, 0.55f, 0.9f, 1}};
  switch (theme) {
    case ArenaTheme::Town: return DayStyle();
    case ArenaTheme::Ring: return SunsetStyle();
    case ArenaTheme::City: return city;
    case ArenaTheme::Military: return military;
    case ArenaTheme::Construction: return construction;
    case ArenaTheme::Factory: return factory;
    case ArenaTheme::Ship: return ship;
    case ArenaTheme::Stadium: return stadium;
  }
  return DayStyle();
}

// Tells which styles are defined in ArenaStyle and so must be written by WriteArenaContent. Keep
// it in step with that switch: a theme borrowing a road style belongs in the exclusions here.
bool OwnStyle(ArenaTheme theme) { return theme != ArenaTheme::Town && theme != ArenaTheme::Ring; }

// Six colours match the largest group of rivals, the stadium's six, so no two rivals in one arena
// look alike. A seventh would start again at the first.
const Color RivalColors[6] = {{0.92f, 0.22f, 0.22f, 1}, {0.98f, 0.8f, 0.15f, 1}, {0.62f, 0.3f, 0.9f, 1},
                              {0.15f, 0.8f, 0.85f, 1},  {1.0f, 0.5f, 0.15f, 1}, {0.95f, 0.4f, 0.75f, 1}};

/// A road of pick-ups, enough to reach the last shape when most are taken, bending left and
/// back so it meets the platform straight on.
RoadDesc ArenaRoad(const std::string& name, const StyleColors& style, float bend) {
  RoadDesc r;
  r.name = name;
  // Holds a pointer, so the style passed in must live as long as the description.
  r.style = &style;
  // The curves take opposite angles: a bend of 20 is undone by -20, and the last straight runs in
  // the direction of the first. A negative bend mirrors the road.
  r.pieces = {Piece::Straight(18, Row(5, 3, 4, 0)), Piece::Curve(bend, 26, Zigzag(4, 4, 4, 1.5f)),
              Piece::Curve(-bend, 26, Zigzag(4, 4, 4, -1.5f)), Piece::Straight(22, Row(4, 3, 6, 0))};
  return r;
}

/// Buildings in a grid of `cols` x `rows` over the platform, `margin` from its edges, kinds
/// taken from `pattern` in turn; cells listed in `skip` (row * cols + col) stay empty.
std::vector<ArenaBuilding> Grid(float halfWidth, float depth, int cols, int rows, float margin, std::vector<int> pattern,
                                std::vector<int> skip = {}) {
  std::vector<ArenaBuilding> out;
  // Counts placed buildings, not cells, so a skipped cell uses up no pattern entry. In the city,
  // cell 7 is skipped and cell 8 gets entry 7 % 5 = 2, a Skyscraper. The pattern must not be
  // empty.
  int n = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const int cell = r * cols + c;
      bool skipped = false;
      for (int s : skip) skipped |= s == cell;
      if (skipped) continue;
      // A single column stands in the middle, which also avoids dividing by zero. With half width
      // 20, margin 4 and four columns, x is -16, -5.3, 5.3 and 16.
      const float x = -halfWidth + margin + (2 * halfWidth - 2 * margin) * (cols == 1 ? 0.5f : static_cast<float>(c) / static_cast<float>(cols - 1));
      // The first row starts 4 further in than the margin, leaving room where the road arrives.
      // With depth 40, margin 4 and four rows, z runs from 8 to 36.
      const float z = margin + 4 + (depth - 2 * margin - 4) * (rows == 1 ? 0.5f : static_cast<float>(r) / static_cast<float>(rows - 1));
      out.push_back({pattern[static_cast<size_t>(n++) % pattern.size()], x, z});
    }
  return out;
}

/// Buildings on a ring of `radius` around the platform's middle, and `inner` more on a smaller one.
std::vector<ArenaBuilding> Ring(float depth, float radius, int count, int inner, std::vector<int> pattern) {
  std::vector<ArenaBuilding> out;
  // The middle is moved 2 away from the road; the stadium's centre line in AddScenery uses the
  // same z.
  const float cz = depth * 0.5f + 2;
  for (int i = 0; i < count; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    // Starts at the far side and goes round: for depth 44 and radius 15, the first building is at
    // (0, 39) and the sixth of ten at (0, 9).
    out.push_back({pattern[static_cast<size_t>(i) % pattern.size()], radius * std::sin(a), cz + radius * std::cos(a)});
  }
  for (int i = 0; i < inner; ++i) {
    // The inner ring is turned by half a step and uses the small kind throughout, whatever the
    // pattern says. An inner count of 0 skips the loop and its division.
    const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(inner);
    out.push_back({0, radius * 0.45f * std::sin(a), cz + radius * 0.45f * std::cos(a)});
  }
  return out;
}

std::vector<ArenaRival> Rivals(std::vector<std::pair<float, float>> at) {
  std::vector<ArenaRival> out;
  // A rival's place in the list decides its colour here, and later its name and figure, so
  // reordering the list changes how rivals look.
  for (size_t i = 0; i < at.size(); ++i) out.push_back({at[i].first, at[i].second, RivalColors[i % 6]});
  return out;
}

ArenaLevel Make(game::Stage stage, ArenaTheme theme, float halfWidth, float depth, float speed,
                std::vector<ArenaBuilding> buildings, std::vector<ArenaRival> rivals, float bend) {
  // A rival starts in the open, and the monster steps off the road into it: no building
  // stands within a few metres of either.
  std::vector<ArenaBuilding> clear;
  for (const ArenaBuilding& b : buildings) {
    // The road ends at the origin, so this is the distance from the monster's entry point.
    bool near = std::hypot(b.x, b.z) < 7;
    // In the first arena the grid spot (16, 26.7) is 5.2 from the rival at (12, 30) and is
    // dropped. Dropping happens after kinds are dealt, so the remaining buildings keep theirs.
    for (const ArenaRival& r : rivals) near |= std::hypot(b.x - r.x, b.z - r.z) < 6;
    if (!near) clear.push_back(b);
  }
  // The road is left empty at first because its name comes from a.name(), which needs the stage to
  // be set.
  ArenaLevel a{stage, theme, &ArenaStyle(theme), halfWidth, depth, speed, std::move(clear), std::move(rivals), {}};
  a.road = ArenaRoad(a.name() + "Road", *a.style, bend);
  return a;
}

// --- building and rival objects ------------------------------------------------------------

Json BuildingMaterial(const StyleColors& st, int kind) {
  // Small and tall kinds share the inner colour at different shades, and the middle kind takes the
  // outer one. The kind is the same index as in KindsOf.
  const Color c = kind == 0 ? Shade(st.buildingsInner, 1.05f) : kind == 1 ? st.buildingsOuter : Shade(st.buildingsInner, 0.85f);
  return Material(ColorJson(c));
}

/// An arena building on `node` (placed by the caller at its foot + half its height): the
/// intact mesh, its debris, the smash, the arena mark, the cut-out in the walkable mesh and
/// the respawn marker with the kind's name as key.
void BuildBuilding(Node& node, const BuildingKind& k, const Json& material) {
  AddSmashable(node, {k.size, k.cylinder, k.nx, k.ny, k.nz, k.minStage, k.addingSize}, material);
  node.Add("IOElement").Set("_increaseValue", 1.05f);
  // The cut-out takes the kind's full size, for cylinders as well.
  node.Add("NavMeshObstacle").Set("_shape", 0).Set("_size", V3(k.size));
  // This key has to equal a _key in the pairs AddArenaPlay lists, as that is how a marker is
  // matched to its template.
  node.Add("IORespawnMarker").Set("_key", k.name);
}

// WriteArenaContent saves templates under this path and AddArenaPlay refers to them by it, so both
// must go through this function.
std::string TemplatePath(const ArenaLevel& a, const BuildingKind& k) { return "templates/Arena/" + a.name() + "/" + k.name; }

FigureLook RivalLook(Color c, int i) {
  FigureLook l;
  // Each third rival, the third and the sixth, is a Giant.
  l.build = i % 3 == 2 ? Build::Giant : Build::Brute;
  l.body = ColorJson(c);
  l.limbs = ColorJson(Shade(c, 0.8f));
  l.accent = Rgba(0.98f, 0.95f, 0.85f);
  // Halfway from the body colour to white: a channel of 0.22 becomes 0.61. The clamp matters just
  // for channels above 1.
  l.belly = ColorJson(Color{std::min(1.0f, c.r * 0.5f + 0.5f), std::min(1.0f, c.g * 0.5f + 0.5f), std::min(1.0f, c.b * 0.5f + 0.5f), 1});
  // Gives 2, 3 and 4 spikes in turn.
  l.spikes = 2 + i % 3;
  l.horns = true;
  l.armLength = 0.55f;
  return l;
}

// Builds one rival standing on the floor and turned half round, towards the side the monster
// arrives from. i counts from 0 while the node names count from Rival1.
void AddRival(Node& parent, const ArenaLevel& a, const ArenaRival& r, int i, Comp& buildings) {
  Node& rival = parent.Child("Rival" + std::to_string(i + 1)).At({r.x, 0, r.z}).Rotated(Vector3{0, 180, 0});
  rival.Add("IOSize").Set("_color", ColorJson(r.color));
  // Radius and height agree with NavSettings. A wider agent than the mesh was baked for would
  // brush against walls and buildings.
  rival.Add("NavMeshAgent")
      .Set("_speed", a.rivalSpeed)
      .Set("_acceleration", 10.0f)
      .Set("_radius", RivalRadius)
      .Set("_height", 2.5f)
      .Set("_stoppingDistance", 0.1f);
  // Forces and gravity do not move a kinematic body, which leaves the walking to the agent.
  rival.Add("Rigidbody").Set("_isKinematic", true).Set("_useGravity", false);
  // What the monster meets: about the figure's body.
  rival.Add("CapsuleCollider")
      .Set("_isTrigger", true)
      .Set("_radius", 0.45f * RivalModelScale)
      .Set("_height", 1.3f * RivalModelScale)
      .Set("_center", V3({0, 0.65f * RivalModelScale, 0}));
  // All rivals of an arena get the same building container, so it has to exist before the first
  // rival is added.
  rival.Add("IOBossMovement").Set("_propContainer", buildings.Ref());
  // The scale applies to the model alone, which is why the capsule above multiplies it in by hand:
  // 2.6 high with its centre at 1.3, so it begins at floor level.
  Node& model = rival.Child("Model").Scaled({RivalModelScale, RivalModelScale, RivalModelScale});
  // The animator sits on the node under which BuildFigure makes the body, because clip paths such
  // as Body/ArmL are relative to it.
  model.Add("Animator").Set("_controller", RivalAnimatorPath);
  model.Add("IOBossAnimation");
  BuildFigure(model, RivalLook(r.color, i));
}

// --- platform and scenery ---------------------------------------------------------------

void AddScenery(Node& root, const ArenaLevel& a) {
  const StyleColors& st = *a.style;
  const float hw = a.halfWidth, d = a.depth;
  // Boxes are placed by their centre, so one of height h goes at h / 2 to stand on level 0.
  auto box = [&](const std::string& name, Vector3 at, Vector3 size, Color c) {
    AddBox(root.Child(name).At(at), size, ColorJson(c));
  };
  switch (a.theme) {
    case ArenaTheme::Town:
    case ArenaTheme::Ring:
      for (int i = 0; i < 6; ++i) {
        // Six blocks spread from 10 beyond one side to 10 beyond the other: with half width 20, x
        // goes from -30 to 30 in steps of 12. Heights repeat 10, 15, 20.
        const float x = -hw - 10 + (2 * hw + 20) * static_cast<float>(i) / 5.0f, h = 10 + 5 * static_cast<float>(i % 3);
        box("Skyline" + std::to_string(i + 1), {x, h * 0.5f, d + 14}, {8, h, 6}, st.city);
      }
      break;
    case ArenaTheme::City:
      for (int i = 0; i < 9; ++i) {
        // (i * 5) % 4 runs 0, 1, 2, 3 and repeats, giving heights 18, 27, 36 and 45. With half
        // width 24 the blocks stand 9 apart and are 7 wide, so gaps stay between them.
        const float x = -hw - 12 + (2 * hw + 24) * static_cast<float>(i) / 8.0f, h = 18 + 9 * static_cast<float>((i * 5) % 4);
        box("Skyline" + std::to_string(i + 1), {x, h * 0.5f, d + 12 + 4 * static_cast<float>(i % 2)}, {7, h, 7}, st.city);
      }
      break;
    case ArenaTheme::Military:
      // Five stacks run from z = 6 to d - 2; a depth of 44 puts them 9 apart.
      for (int i = 0; i < 5; ++i)
        box("SandbagsL" + std::to_string(i + 1), {-hw - 1.5f, 0.5f, 6 + static_cast<float>(i) * (d - 8) / 4}, {1.2f, 1, 4}, Shade(st.ground, 0.8f));
      for (int i = 0; i < 5; ++i)
        box("SandbagsR" + std::to_string(i + 1), {hw + 1.5f, 0.5f, 6 + static_cast<float>(i) * (d - 8) / 4}, {1.2f, 1, 4}, Shade(st.ground, 0.8f));
      box("FlagPole", {hw + 3, 5, d + 2}, {0.3f, 10, 0.3f}, {0.8f, 0.8f, 0.8f, 1});
      // The cloth's near edge, at hw + 3.1, just meets the pole.
      box("Flag", {hw + 4.2f, 9, d + 2}, {2.2f, 1.4f, 0.1f}, {0.85f, 0.2f, 0.2f, 1});
      break;
    case ArenaTheme::Construction:
      box("CraneMast", {-hw - 5, 14, d * 0.6f}, {1.2f, 28, 1.2f}, st.buildingsOuter);
      // The jib is flush with the mast's top at 28. It sticks out 1 behind the mast and reaches 18
      // in over the platform.
      box("CraneJib", {-hw + 6, 27.5f, d * 0.6f}, {24, 1, 1}, st.buildingsOuter);
      box("Stripes", {0, 0.3f, d + 1.5f}, {2 * hw, 0.6f, 0.6f}, {0.15f, 0.15f, 0.15f, 1});
      break;
    case ArenaTheme::Factory:
      box("HallBack", {0, 6, d + 8}, {2 * hw + 10, 12, 8}, Shade(st.buildingsOuter, 0.8f));
      // With half width 26 the stacks stand at -18, 0 and 18. They are twice the hall's height and
      // rise out of its roof.
      for (int i = 0; i < 3; ++i)
        AddCylinder(root.Child("Stack" + std::to_string(i + 1)).At({-hw + 8 + static_cast<float>(i) * (hw - 8), 12, d + 10}), 1.2f, 24,
                    ColorJson(st.buildingsInner));
      break;
    case ArenaTheme::Ship:
      // The hull's top is at -0.5, exactly the underside of the floor slab, so the slab reads as
      // the deck.
      box("Hull", {0, -3.5f, d * 0.5f}, {2 * hw + 2, 6, d + 6}, st.buildingsOuter);
      box("Bow", {0, -1, d + 5}, {hw, 4, 6}, st.buildingsOuter);
      box("Funnel", {0, 7, d + 1}, {4, 10, 4}, st.buildingsInner);
      break;
    case ArenaTheme::Stadium:
      // Rows step 2 outwards and grow 3 taller, to heights of 2, 5 and 8. The centre rises by half
      // as much, which keeps their feet on level 0.
      for (int side = -1; side <= 1; side += 2)
        for (int row = 0; row < 3; ++row)
          box("Stand" + std::string(side < 0 ? "L" : "R") + std::to_string(row + 1),
              {side * (hw + 2.5f + 2.0f * static_cast<float>(row)), 1 + 1.5f * static_cast<float>(row), d * 0.5f},
              {2, 2 + 3.0f * static_cast<float>(row), d}, row % 2 ? st.buildingsInner : Shade(st.buildingsInner, 0.8f));
      for (int row = 0; row < 3; ++row)
        box("StandFar" + std::to_string(row + 1), {0, 1 + 1.5f * static_cast<float>(row), d + 2.5f + 2.0f * static_cast<float>(row)},
            {2 * hw + 12, 2 + 3.0f * static_cast<float>(row), 2}, row % 2 ? st.buildingsInner : Shade(st.buildingsInner, 0.8f));
      // Lies on the slab with its top 0.04 above it, so the two surfaces do not flicker through
      // each other.
      box("CentreLine", {0, 0.02f, d * 0.5f + 2}, {2 * hw, 0.04f, 0.3f}, {0.98f, 0.98f, 0.98f, 1});
      break;
  }
}

/// The walkable floor as triangles, in the scene's space.
engine::NavGeometry FloorGeometry(const ArenaLevel& a) {
  engine::NavGeometry g;
  // Must stay the same box as the Slab in AddArenaPlatform: top at 0 and z from -2 to the depth.
  // Buildings are left out because their obstacles cut the mesh in the scene.
  g.AddBox({0, -0.25f, a.depth * 0.5f - 1}, {2 * a.halfWidth, 0.5f, a.depth + 2});
  return g;
}

engine::NavBuildSettings NavSettings() {
  engine::NavBuildSettings s;
  s.cellSize = 0.3f;
  s.cellHeight = 0.2f;
  // 0.6 is two whole cells of 0.3.
  s.agentRadius = RivalRadius;
  s.agentHeight = 2.5f;
  s.tileSize = 48;
  // Buildings get eaten and come back, so their cut-outs must be able to change after baking.
  s.carvable = true;
  // Well above what the layouts need; the largest place 18 buildings.
  s.maxObstacles = 128;
  return s;
}

void WriteRivalAnimator(ContentWriter& out) {
  using namespace anim;
  Json idle = Clip("Idle", 1.2f, true, {Curve("Body", "localPosition.y", {{0, 0.6f}, {0.6f, 0.63f}, {1.2f, 0.6f}})});
  // The monster's walk slowed to 0.55 s, with steps at a quarter and three quarters of the cycle.
  // Changing the length means moving all keys and both events.
  Json run = Clip("Run", 0.55f, true,
                  {Curve("LegL", "localEulerAngles.x", {{0, 35}, {0.275f, -35}, {0.55f, 35}}),
                   Curve("LegR", "localEulerAngles.x", {{0, -35}, {0.275f, 35}, {0.55f, -35}}),
                   Curve("Body/ArmL", "localEulerAngles.x", {{0, -30}, {0.275f, 30}, {0.55f, -30}}),
                   Curve("Body/ArmR", "localEulerAngles.x", {{0, 30}, {0.275f, -30}, {0.55f, 30}}),
                   Curve("Body", "localPosition.y", {{0, 0.6f}, {0.1375f, 0.66f}, {0.275f, 0.6f}, {0.4125f, 0.66f}, {0.55f, 0.6f}})},
                  {Event(0.1375f, "OnStep"), Event(0.4125f, "OnStep")});
  // Attack fires at 0.2, when the left arm reaches its furthest key and the right is still out.
  Json punch = Clip("Punch", 0.5f, false,
                    {Curve("Body/ArmR", "localEulerAngles.x", {{0, 0}, {0.15f, -100}, {0.3f, -90}, {0.5f, 0}}),
                     Curve("Body/ArmL", "localEulerAngles.x", {{0, 0}, {0.2f, -60}, {0.5f, 0}})},
                    {Event(0.05f, "StartAttack"), Event(0.2f, "Attack")});
  // Eaten: it topples back while it shrinks away.
  Json death = Clip("Death", 0.6f, false,
                    {Curve("Body", "localEulerAngles.x", {{0, 0}, {0.6f, -70}}),
                     Curve("Body", "localPosition.y", {{0, 0.6f}, {0.6f, 0.35f}})});
  // Hit leads to Death instead of a flinch. Death has no transition back to Idle, unlike Punch.
  Json base = Layer("Base", "Idle",
                    {State("Idle", "Idle", {To("Run", {If("IsMoving")})}), State("Run", "Run", {To("Idle", {IfNot("IsMoving")})}),
                     State("Punch", "Punch", {After("Idle")}), State("Death", "Death")},
                    {To("Punch", {If("Attack")}, 0.05f), To("Death", {If("Hit")}, 0.05f)});
  out.Asset(RivalAnimatorPath, "AnimatorControllerAsset",
            Controller("Rival", {Param("IsMoving", "Bool"), Param("Attack", "Trigger"), Param("Hit", "Trigger")},
                       {idle, run, punch, death}, {base}));
}

}  // namespace

// The stage's name goes into the road, mesh and template paths, so two arenas on one stage would
// overwrite each other's files.
std::string ArenaLevel::name() const { return std::string(game::StageName(stage)); }
std::string ArenaLevel::roadPath() const { return "templates/Roads/" + name(); }
// Used both to write the mesh and to point the floor's NavMeshSurface at it.
std::string ArenaLevel::navMeshPath() const { return "navmesh/" + name() + ".nav"; }

const std::vector<ArenaLevel>& ArenaLevels() {
  using game::Stage;
  using T = ArenaTheme;
  // Built on the first call and kept, so references to the levels stay valid. Grid and Ring are
  // given the platform's measures again by hand; when resizing an arena, change both places.
  static const std::vector<ArenaLevel> levels = [] {
    std::vector<ArenaLevel> l;
    // The first arena: roomy, slow rivals, small houses to grow on first.
    l.push_back(Make(Stage::IO_Level1, T::Town, 20, 40, 2.6f, Grid(20, 40, 4, 4, 4, {0, 0, 1, 0, 2, 0, 1, 0}),
                     Rivals({{-12, 30}, {12, 30}, {0, 38}}), 20));
    l.push_back(Make(Stage::IO_Level2, T::Ring, 22, 44, 2.9f, Ring(44, 15, 10, 5, {0, 1, 0, 2, 1}),
                     Rivals({{-16, 38}, {16, 38}, {-16, 12}, {16, 12}}), -20));
    // Skipped cells 7 and 12 are the middle column's second and third rows, which opens the centre
    // around the rival at (0, 30).
    l.push_back(Make(Stage::IO_Level_City, T::City, 24, 48, 3.1f, Grid(24, 48, 5, 4, 4, {0, 1, 2, 0, 1}, {7, 12}),
                     Rivals({{-20, 44}, {20, 44}, {0, 30}, {-20, 20}, {20, 20}}), 25));
    // The grid puts a Bunker at (0, 24), right where a rival starts, and Make removes it.
    l.push_back(Make(Stage::IO_Level_Military, T::Military, 22, 44, 3.1f, Grid(22, 44, 3, 5, 5, {1, 0, 1, 2, 0}),
                     Rivals({{-18, 40}, {18, 40}, {0, 24}, {-18, 10}}), -25));
    // Cells 5 and 10 lie on a diagonal in the inner grid, close to the rivals at (-8, 26) and (8,
    // 26).
    l.push_back(Make(Stage::IO_Level_Construction, T::Construction, 24, 46, 3.2f, Grid(24, 46, 4, 4, 5, {0, 1, 0, 2}, {5, 10}),
                     Rivals({{-20, 42}, {20, 42}, {-8, 26}, {8, 26}, {0, 40}}), 18));
    l.push_back(Make(Stage::IO_Level_Factory, T::Factory, 26, 42, 3.2f, Grid(26, 42, 5, 3, 5, {1, 0, 2, 0}),
                     Rivals({{-22, 38}, {22, 38}, {0, 22}, {-22, 8}}), -18));
    // A long narrow deck: buildings in two lines of cargo, rivals fore and aft.
    l.push_back(Make(Stage::IO_Level_Ship, T::Ship, 12, 60, 3.3f, Grid(12, 60, 2, 8, 3, {1, 0, 0, 2, 1, 0}),
                     Rivals({{0, 56}, {-8, 34}, {8, 22}}), 15));
    l.push_back(Make(Stage::IO_Level_Stadium, T::Stadium, 26, 50, 3.4f, Ring(50, 17, 12, 6, {0, 1, 0, 2}),
                     Rivals({{-22, 46}, {22, 46}, {-22, 26}, {22, 26}, {-10, 44}, {10, 44}}), -22));
    return l;
  }();
  return levels;
}

// Writes what does not belong to a single scene. The animator is common to all arenas; the rest is
// made per arena, with a fresh Doc for each template.
void WriteArenaContent(ContentWriter& out) {
  WriteRivalAnimator(out);
  for (const ArenaLevel& a : ArenaLevels()) {
    if (OwnStyle(a.theme)) WriteStyle(out, *a.style);
    {
      Doc doc;
      BuildRoad(doc, a.road);
      out.Template(a.roadPath(), doc);
    }
    const BuildingKind* kinds = KindsOf(a.theme);
    for (int k = 0; k < 3; ++k) {
      Doc doc;
      // Raised by half its height, as in AddArenaPlatform, so the template stands on the floor.
      BuildBuilding(doc.Root(kinds[k].name).At({0, kinds[k].size.y * 0.5f, 0}), kinds[k], BuildingMaterial(*a.style, k));
      out.Template(TemplatePath(a, kinds[k]), doc);
    }
    std::string error;
    const std::vector<std::uint8_t> mesh = engine::BakeNavMesh(FloorGeometry(a), NavSettings(), &error);
    // An empty result means the bake failed. Stopping here, with the arena's name in the message,
    // avoids writing a level whose rivals have nothing to walk on.
    if (mesh.empty()) throw std::runtime_error(a.name() + ": the walkable mesh did not bake: " + error);
    // The string is made from the byte range, so zero bytes inside the mesh do not cut it short.
    out.Text(a.navMeshPath(), std::string(mesh.begin(), mesh.end()));
  }
}

// The returned pointers lead into doc, so they are of use only while it lives. glormContainer is
// the monster's, which the rivals' container needs.
ArenaPlatform AddArenaPlatform(Doc& doc, const ArenaLevel& a, Comp& glormContainer) {
  const StyleColors& st = *a.style;
  const float hw = a.halfWidth, d = a.depth;
  Node& arena = doc.Root("Arena");
  ArenaPlatform out;
  // Has no offset, so it marks the arena's origin, the point where the road meets the platform.
  out.roadEnd = &arena.Child("ArenaStart");
  // The walkable mesh first, so the rivals' agents find it when they wake.
  Node& floor = arena.Child("Floor");
  floor.Add("NavMeshSurface").Set("_data", a.navMeshPath());
  Node& slab = floor.Child("Slab").At({0, -0.25f, d * 0.5f - 1});
  // The stadium shows the style's ground colour as its pitch; other themes get a lighter tone of
  // the road.
  AddBox(slab, {2 * hw, 0.5f, d + 2}, ColorJson(a.theme == ArenaTheme::Stadium ? st.ground : Shade(st.roadTop, 1.1f)));
  slab.Add("BoxCollider").Set("_size", V3({2 * hw, 0.5f, d + 2}));
  // Kerbs to see the edge by, and walls the monster cannot walk through (the road's way in
  // is closed behind it: the arena is where the level ends).
  Node& walls = arena.Child("Walls");
  const Color kerb = Shade(st.roadSide, 0.9f);
  auto wall = [&](const std::string& name, Vector3 at, Vector3 size) {
    Node& w = walls.Child(name).At(at);
    // Collider height is fixed at 6 whatever size.y says.
    w.Add("BoxCollider").Set("_size", V3({size.x, 6, size.z}));
    // The kerb is a child of the wall, so the wall's own height is taken off: at y = 3 its offset
    // is -2.7, which puts its centre at 0.3 and its foot on the floor.
    AddBox(w.Child("Kerb").At({0, 0.3f - at.y, 0}), {size.x, 0.6f, size.z}, ColorJson(kerb));
  };
  wall("West", {-hw - 0.5f, 3, d * 0.5f - 1}, {1, 6, d + 2});
  wall("East", {hw + 0.5f, 3, d * 0.5f - 1}, {1, 6, d + 2});
  // The end walls are 2 wider than the platform, covering the corners beside the 1 thick side
  // walls.
  wall("North", {0, 3, d + 0.5f}, {2 * hw + 2, 6, 1});
  wall("South", {0, 3, -2.5f}, {2 * hw + 2, 6, 1});
  AddScenery(arena.Child("Scenery"), a);

  Node& buildings = arena.Child("Buildings");
  Comp& set = buildings.Add("PropsContainer");
  const BuildingKind* kinds = KindsOf(a.theme);
  int n = 0;
  for (const ArenaBuilding& b : a.buildings) {
    // kind comes from the patterns in ArenaLevels and is not checked here, so it must be 0, 1 or
    // 2.
    const BuildingKind& k = kinds[b.kind];
    // The number runs on across kinds, giving names such as Hut2 and House3.
    Node& node = buildings.Child(std::string(k.name) + std::to_string(++n)).At({b.x, k.size.y * 0.5f, b.z});
    BuildBuilding(node, k, BuildingMaterial(st, b.kind));
  }
  // Neither this root nor Arena is moved here, so rivals, buildings and the baked mesh share one
  // origin.
  Node& rivals = doc.Root("Rivals");
  Comp& container = rivals.Add("IOEnemyContainer").Set("_glormContainer", glormContainer.Ref());
  for (size_t i = 0; i < a.rivals.size(); ++i) AddRival(rivals, a, a.rivals[i], static_cast<int>(i), set);
  out.rivals = &container;
  return out;
}

// Adds the controls and rules to the scene, linking components in both directions. Parts are
// created before those that refer to them, so the order of the blocks matters.
void AddArenaPlay(Doc& doc, const ArenaLevel& a, const ArenaWiring& w) {
  // Free movement: its own body joined to the monster's, which then walks by velocity.
  Node& freeNode = w.mover.Child("FreeMovement");
  freeNode.Add("Rigidbody").Set("_isKinematic", true).Set("_useGravity", false).Set("_constraints", 0x3A);
  freeNode.Add("FixedJoint");
  // Starts disabled; the setup, the joystick input and the movement switcher all receive this same
  // component.
  Comp& free = freeNode.Add("GlormMovement").Disabled().Set("_speed", 6.0f).Set("_addingSpeedOnReincarnate", 0.5f);
  w.glormSetup.Set("_glormMovement", free.Ref());

  // The joystick: a press anywhere on the screen puts it under the finger.
  Node& canvas = doc.Root("JoystickCanvas");
  canvas.Add("RectTransform");
  // Above the game canvas at 0 and below the arena's indicators at 5.
  canvas.Add("Canvas").Set("_sortingOrder", 1);
  canvas.Add("CanvasScaler").Set("_referenceResolution", V2({720, 1280})).Set("_matchWidthOrHeight", 0.5f);
  Node& zone = canvas.Child("Joystick").Inactive();
  zone.Add("RectTransform").Set("_anchorMin", V2({0, 0})).Set("_anchorMax", V2({1, 1})).Set("_sizeDelta", V2({0, 0}));
  // Fully transparent, there to receive presses over the whole screen. The two dots turn off
  // raycasts so that a touch on them reaches this zone.
  zone.Add("UIImage").Set("_color", Rgba(1, 1, 1, 0));
  Comp& group = zone.Add("CanvasGroup");
  Node& back = zone.Child("Background");
  // Anchored a fifth of the way up the screen, 256 of the reference 1280, until a press moves it.
  back.Add("RectTransform").Set("_anchorMin", V2({0.5f, 0.2f})).Set("_anchorMax", V2({0.5f, 0.2f}))
      .Set("_sizeDelta", V2({240, 240}));
  back.Add("UIImage").Set("_sprite", "ui/sprites/dot").Set("_color", Rgba(1, 1, 1, 0.45f)).Set("_raycastTarget", false);
  Node& handle = back.Child("Handle");
  handle.Add("RectTransform").Set("_anchorMin", V2({0.5f, 0.5f})).Set("_anchorMax", V2({0.5f, 0.5f}))
      .Set("_sizeDelta", V2({110, 110}));
  handle.Add("UIImage").Set("_sprite", "ui/sprites/dot").Set("_color", Rgba(1, 1, 1, 0.9f)).Set("_raycastTarget", false);
  Comp& stick = zone.Add("Joystick").Set("_background", back.Ref()).Set("_handle", handle.Ref()).Set("_handleRange", 1.0f);
  Comp& input = zone.Add("JoystickInput")
                    .Set("_joystick", stick.Ref())
                    .Set("_canvasGroup", group.Ref())
                    .Set("_startLevelHandler", w.startLevelHandler.Ref())
                    .Set("_glormMovement", free.Ref());
  w.movementSwitcher.Set("_glormMovement", free.Ref()).Set("_joystickInput", input.Ref());

  // The end platform: free movement from the road's end, the win when every rival is eaten.
  Node& end = doc.Root("EndPlatform");
  Comp& platform = end.Add("EndPlatform")
                       .Set("_ioEnemyContainer", w.rivals.Ref())
                       .Set("_movementSwitcher", w.movementSwitcher.Ref())
                       .Set("_levelEvents", w.levelEvents.Ref());
  end.Add("EndPlatformRoadCrossing").Set("_movementSwitcher", w.movementSwitcher.Ref()).Set("_levelEvents", w.levelEvents.Ref());
  // The platform already refers to the level events; this is the link back, possible only once the
  // platform exists.
  w.levelEvents.Set("_endPlatform", platform.Ref());

  // Every eaten building comes back once its spot is out of view.
  Json pairs = Json::array();
  const BuildingKind* kinds = KindsOf(a.theme);
  // All three kinds are listed, even if the layout or the clearing in Make left one out.
  for (int k = 0; k < 3; ++k) pairs.push_back({{"_key", kinds[k].name}, {"_template", TemplatePath(a, kinds[k])}});
  doc.Root("ArenaRespawn").Add("IORespawnInitialize").Set("_pairs", pairs);
}

// Returns the camera component for the caller to wire up. From 21 up and 15 back it looks at a
// point 2 ahead, about 50 degrees downwards.
Comp& AddArenaCamera(Node& rig, Comp& glormContainer) {
  Node& shot = rig.Child("ArenaCamera");
  // High behind the monster, in world axes: the joystick's up is the screen's up.
  Comp& camera = shot.Add("VirtualCamera")
                     .Set("_followOffset", V3({0, 21, -15}))
                     .Set("_lookAtOffset", V3({0, 1, 2}))
                     .Set("_damping", 0.25f)
                     .Set("_lookAtDamping", 0.15f)
                     .Set("_fieldOfView", 55);
  shot.Add("CameraOffset");
  // Ten growth steps pull it 16 m back along its view, never more than 30: a monster at
  // its full arena size still leaves room around it.
  shot.Add("FollowGlormOnPlatformCamera")
      .Set("_glormContainer", glormContainer.Ref())
      .Set("_duration", 1.0f)
      .Set("_maxOffsetStep", V3({0, 0, -16}))
      .Set("_maxCameraOffset", V3({0, 0, -30}));
  return camera;
}

void AddArenaViews(Doc& doc, const ArenaLevel& arena, const ArenaWiring& wiring) {
  AddArenaHud(doc, wiring.levelEvents, wiring.glormContainer, wiring.rivals);
  // Stickmen in small groups between the buildings, wandering once the arena stage starts;
  // they walk the arena's own mesh.
  std::vector<Vector3> clear;
  // Building centres at floor level, in the platform's coordinates, tell PlatformCrowd which spots
  // are taken.
  for (const ArenaBuilding& b : arena.buildings) clear.push_back({b.x, 0, b.z});
  AddStickmenCrowd(doc, wiring.levelEvents, PlatformCrowd(arena.halfWidth, arena.depth, clear));
}

}  // namespace contentgen
