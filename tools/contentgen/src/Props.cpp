/*
 * Turns a prop's kind and position into scene nodes, and holds the table that places props along
 * City1. StreetProps gives the placements for one piece of a road; AddProp looks up a kind's
 * measurements and colour and builds either a body with its debris already inside (AddSmashable)
 * or one broken at run time (AddRunTime). Both builders store only the paths of the shared burst
 * and sound, so WritePropEffects must also run for those templates to exist in the content.
 */
#include "Props.h"

#include "Levels.h"
#include "Styles.h"

#include <cmath>
#include <map>

namespace contentgen {

using engine::Vector3;

namespace {

struct PropLook {
  const char* name;
  int minStage;
  float addingSize;
  Vector3 size;   ///< the intact box (or the cylinder's diameter, height, diameter)
  int nx, ny, nz;  ///< debris pieces along each axis
  bool cylinder = false;
};

// Every kind needs a row, because at() throws for a missing one. The map is static, so the
// returned reference stays valid. The kiosk's zero piece counts never reach AddSmashable, which
// divides by them: AddProp sends that kind to AddRunTime.
const PropLook& LookOf(PropKind kind) {
  static const std::map<PropKind, PropLook> looks = {
      {PropKind::Car, {"Car", 1, 0.04f, {1.6f, 1.0f, 2.8f}, 2, 1, 2}},
      {PropKind::Lamp, {"Lamp", 1, 0.02f, {0.3f, 3.0f, 0.3f}, 1, 3, 1, true}},
      {PropKind::Bench, {"Bench", 1, 0.03f, {1.8f, 0.6f, 0.6f}, 3, 1, 1}},
      {PropKind::Tree, {"Tree", 1, 0.03f, {1.4f, 2.6f, 1.4f}, 1, 3, 1, true}},
      {PropKind::Fence, {"Fence", 1, 0.02f, {2.4f, 0.9f, 0.2f}, 4, 1, 1}},
      {PropKind::House, {"House", 1, 0.08f, {2.2f, 2.2f, 2.2f}, 2, 2, 2}},
      {PropKind::Block, {"Block", 2, 0.14f, {1.8f, 4.0f, 3.0f}, 2, 3, 2}},
      {PropKind::Tower, {"Tower", 3, 0.22f, {1.6f, 7.0f, 3.2f}, 2, 5, 2}},
      {PropKind::Kiosk, {"Kiosk", 1, 0, {1.6f, 2.0f, 1.6f}, 0, 0, 0}},
  };
  return looks.at(kind);
}

// Lamps and buildings take their colour from the level's style, while the other kinds look the
// same on every road. Only cars use the number: odd ones are red, even ones blue.
engine::Color ColourOf(PropKind kind, const StyleColors& st, int number) {
  switch (kind) {
    case PropKind::Car: return number % 2 ? engine::Color{0.9f, 0.25f, 0.25f, 1} : engine::Color{0.25f, 0.5f, 0.9f, 1};
    case PropKind::Lamp: return Shade(st.roadSide, 0.8f);
    case PropKind::Bench: return {0.62f, 0.42f, 0.25f, 1};
    case PropKind::Tree: return {0.3f, 0.68f, 0.32f, 1};
    case PropKind::Fence: return {0.95f, 0.95f, 0.92f, 1};
    case PropKind::House: return Shade(st.buildingsInner, 1.05f);
    case PropKind::Block: return st.buildingsOuter;
    case PropKind::Tower: return Shade(st.buildingsInner, 0.85f);
    case PropKind::Kiosk: return {0.98f, 0.8f, 0.3f, 1};
  }
  // Reached only by a value outside the enum, since each named kind returns above.
  return st.buildingsOuter;
}

Json BoxShape(Vector3 size) { return {{"kind", "box"}, {"size", V3(size)}}; }
// The width gives the radius and the depth is ignored, so a cylinder's x and z should be equal: a
// tree 1.4 across gets a radius of 0.7.
Json CylinderShape(Vector3 size) {
  return {{"kind", "cylinder"}, {"radius", size.x * 0.5f}, {"height", size.y}, {"segments", 8}};
}

/// The intact mesh and its debris: boxes tiling the prop's volume, resting (inactive) inside it.
void AddPreplaced(Node& prop, const PropLook& look, const Json& material, int number) {
  // The braces fill SmashableLook by position. Its order differs from PropLook's, where the
  // cylinder flag comes last, so a field added to either struct must be matched here.
  AddSmashable(prop, {look.size, look.cylinder, look.nx, look.ny, look.nz, look.minStage, look.addingSize}, material);
  (void)number;
}

void AddRunTime(Node& prop, const PropLook& look, const Json& material) {
  prop.Add("MeshRenderer").Set("_shape", BoxShape(look.size))
      .Set("_materials", Json::array({material, Material(Rgba(0.55f, 0.45f, 0.35f))}));
  prop.Add("BoxCollider").Set("_size", V3(look.size));
  // Takes the place of the Explodeable and the child pieces that AddSmashable writes: no debris
  // nodes are stored, just the number of pieces and how they fly and fade.
  prop.Add("DemolishableBody")
      .Set("_source", look.name)
      .Set("_pieceCount", 14)
      .Set("_mass", 30.0f)
      .Set("_blastSpeed", 4.5f)
      .Set("_upSpeed", 3.5f)
      .Set("_lifetime", 1.2f)
      .Set("_fadeDuration", 0.5f);
  Comp& rigid = prop.Add("RigidExploadeable").Set("_effect", SmashBurstPath);
  (void)rigid;
  prop.Add("ExplodeableAudio").Set("_clip", SmashClipPath).Set("_audioTemplate", SmashSoundPath);
}

using P = PropPlacement;
using K = PropKind;

/// City1 piece by piece. The bot steers for the next pick-up, so a prop just before one,
/// in its lane, is run into; the big buildings stand at the edges for a player who steers
/// there once grown, and the road's last stretch has one of each stage in the middle.
const std::map<int, std::vector<P>>& City1Props() {
  // Keyed by piece number, counted from 1. A piece without a row, such as 4, simply has no props
  // from this table.
  static const std::map<int, std::vector<P>> props = {
      {1, {{K::Bench, 9, 1.5f}, {K::Fence, 13, -1.5f}, {K::Lamp, 17, 1.5f},
           {K::Block, 15, -BlockFace}, {K::Tree, 20, -2.8f}, {K::Tower, 21, TowerFace}}},
      {2, {{K::Car, 7, 1.5f}, {K::Kiosk, 11, 1.5f}, {K::Lamp, 15, -2.8f}, {K::Block, 16, BlockFace}}},
      {3, {{K::Fence, 6, -1.5f}, {K::Lamp, 10, -1.5f}, {K::Block, 9, -BlockFace}, {K::Tower, 14, TowerFace}}},
      {5, {{K::House, 6, -1.5f}, {K::Block, 6, BlockFace}, {K::Tree, 10, -2.8f}}},
      {6, {{K::Bench, 7.8f, 1.5f}, {K::Car, 12, -1.5f}, {K::Tower, 9, -TowerFace}, {K::Tower, 16, TowerFace}}},
      {7, {{K::Bench, 6, 0}, {K::Car, 10, 0}, {K::Block, 15, 0}, {K::Tower, 21, 0}, {K::Tower, 8, -TowerFace},
           {K::Block, 12, BlockFace}, {K::Fence, 19, 2.6f}}},
  };
  return props;
}

}  // namespace

void AddSmashable(Node& prop, const SmashableLook& look, const Json& material) {
  const Vector3 s = look.size;
  prop.Add("MeshRenderer").Set("_shape", look.cylinder ? CylinderShape(s) : BoxShape(s))
      .Set("_materials", Json::array({material}));
  // Cylinders get a box collider too, so a lamp or tree is touched at the corners of its bounding
  // box, slightly outside the visible mesh.
  prop.Add("BoxCollider").Set("_size", V3(s));
  // Bigger props throw their pieces harder and leave them a little longer.
  const float big = std::max(1.0f, s.y / 2.0f);
  // Height over 2 m scales these values, and lower props count as 1. A 7 m tower has big = 3.5, so
  // it fades over 1.55 s with a push of 6.5 and an upward push of 4.25. The particle offset is
  // measured from the prop's centre: for the tower 2 - 3.5 + 0.3 = -1.2, which puts the burst 2.3
  // m above the ground instead of halfway up.
  prop.Add("Explodeable")
      .Set("_minStageForExplode", look.minStage)
      .Set("_addingSize", look.addingSize)
      .Set("_fadeDuration", 1.2f + 0.1f * big)
      .Set("_pushForce", 3.0f + big)
      .Set("_addingUpPushForce", 2.5f + 0.5f * big)
      // A falling tower's pieces set off what they land on.
      .Set("_canBreakOtherExplodeable", look.minStage == 3)
      .Set("_particle", SmashBurstPath)
      .Set("_particleSpawnOffset", V3({0, std::min(s.y * 0.5f, 2.0f) - s.y * 0.5f + 0.3f, 0}));
  prop.Add("ExplodeableAudio").Set("_clip", SmashClipPath).Set("_audioTemplate", SmashSoundPath);
  // The size of one debris cell; the counts must be at least 1. A tower split 2 by 5 by 2 has
  // cells of 0.8 by 1.4 by 1.6 m.
  const Vector3 piece{s.x / static_cast<float>(look.nx), s.y / static_cast<float>(look.ny),
                      s.z / static_cast<float>(look.nz)};
  int n = 0;
  for (int iy = 0; iy < look.ny; ++iy)
    for (int ix = 0; ix < look.nx; ++ix)
      for (int iz = 0; iz < look.nz; ++iz) {
        // The cell's centre relative to the prop's centre, which is the node's origin. The tower's
        // five layers lie at y = -2.8, -1.4, 0, 1.4 and 2.8.
        const Vector3 at{-s.x * 0.5f + piece.x * (static_cast<float>(ix) + 0.5f),
                         -s.y * 0.5f + piece.y * (static_cast<float>(iy) + 0.5f),
                         -s.z * 0.5f + piece.z * (static_cast<float>(iz) + 0.5f)};
        // A little smaller than its cell, so resting neighbours do not start in contact.
        const Vector3 size = piece * 0.96f;
        Node& p = prop.Child("Piece" + std::to_string(++n)).At(at).Inactive();
        // Mass follows volume at 50 per cubic metre, so a car's quarter weighs about 49.5; the
        // floor of 0.2 keeps tiny pieces from becoming almost weightless.
        p.Add("Rigidbody").Set("_mass", std::max(0.2f, size.x * size.y * size.z * 50.0f));
        p.Add("BoxCollider").Set("_size", V3(size));
        // Pieces are boxes even when the intact mesh is a cylinder, so a tree's debris has corners
        // reaching beyond its round outline.
        p.Add("MeshRenderer").Set("_shape", BoxShape(size)).Set("_materials", Json::array({material}));
      }
}

std::vector<PropPlacement> StreetProps(const std::string& road, int pieceNumber) {
  if (road != "City1") return LaterLevelProps(road, pieceNumber);
  const auto& table = City1Props();
  auto it = table.find(pieceNumber);
  // Copied, because the dense props are appended and the shared table must stay as it is. A piece
  // missing from the table still gets its dense props.
  std::vector<PropPlacement> props = it == table.end() ? std::vector<PropPlacement>{} : it->second;
  for (const PropPlacement& p : Level1DenseProps(pieceNumber)) props.push_back(p);
  return props;
}

bool HasRunTimeProps(const std::string& road) {
  if (road != "City1") return false;
  // Only City1's own table is searched. A kiosk placed through Level1DenseProps or LaterLevelProps
  // would not make this true, so such a change needs this check widened as well.
  for (const auto& [piece, props] : City1Props())
    for (const P& p : props)
      if (p.kind == K::Kiosk) return true;
  return false;
}

Vector3 PropSize(PropKind kind) { return LookOf(kind).size; }

// The given position is the foot, but meshes and colliders are centred on the node, hence the lift
// by half the height: a 0.6 m bench on the ground has its node at y = 0.3. The number ends the
// node's name, as in Tree7, and also picks a car's colour.
void AddProp(Node& parent, PropKind kind, Vector3 at, float yaw, const StyleColors& style, int number) {
  const PropLook& look = LookOf(kind);
  Node& prop = parent.Child(std::string(look.name) + std::to_string(number))
                   .At(at + Vector3{0, look.size.y * 0.5f, 0})
                   .Rotated(Vector3{0, yaw, 0});
  const Json material = Material(ColorJson(ColourOf(kind, style, number)));
  if (kind == K::Kiosk) AddRunTime(prop, look, material);
  else AddPreplaced(prop, look, material, number);
}

void WritePropEffects(ContentWriter& out) {
  {
    Doc doc;
    Node& burst = doc.Root("SmashBurst");
    // The continuous rate is zero, so all particles come from the single burst of 24 at the start,
    // well under the limit of 40. The last of them die 0.9 s later.
    burst.Add("ParticleSystem")
        .Set("_duration", 0.4f)
        .Set("_looping", false)
        .Set("_stopAction", 2)
        .Set("_startLifetime", {{"min", 0.5f}, {"max", 0.9f}})
        .Set("_startSpeed", {{"min", 3.0f}, {"max", 6.0f}})
        .Set("_startSize", {{"min", 0.25f}, {"max", 0.5f}})
        .Set("_startColor", {{"min", Rgba(0.8f, 0.74f, 0.64f)}, {"max", Rgba(1, 0.96f, 0.86f)}})
        .Set("_gravityModifier", 0.8f)
        .Set("_simulationSpace", 1)
        .Set("_maxParticles", 40)
        .Set("_rateOverTime", 0.0f)
        .Set("_bursts", Json::array({{{"time", 0.0f}, {"count", 24}, {"cycles", 1}, {"interval", 0.01f}}}))
        .Set("_shape", {{"type", 1}, {"radius", 0.6f}, {"randomizeDirection", 0.3f}});
    out.Template(SmashBurstPath, doc);
  }
  {
    Doc doc;
    // The source has no clip of its own and does not play on awake; the clip is named beside this
    // template in each prop's ExplodeableAudio.
    doc.Root("SmashSound").Add("AudioSource").Set("_playOnAwake", false).Set("_volume", 0.8f);
    out.Template(SmashSoundPath, doc);
  }
}

}  // namespace contentgen
