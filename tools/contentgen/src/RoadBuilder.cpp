/*
 * Turns a list of road pieces into template nodes in one walk, carrying a position and heading
 * from the end of each piece to the start of the next. A piece is first measured into a
 * PieceGeometry, and its path, triggers, pick-ups and scenery are then placed relative to that.
 * AddPart has to come first for a part, because the code that fills it finds the new node through
 * _parts.back(). The name counters and the random state run on across the whole road, so a change
 * to an early piece can alter names and buildings further along.
 */
#include "RoadBuilder.h"

#include "Animators.h"
#include "Feedback.h"
#include "Collectables.h"
#include "Figure.h"
#include "Multiplier.h"
#include "Props.h"
#include "Styles.h"

#include <engine/math/Mathf.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace contentgen {

using engine::Vector3;

Json RoadTopMaterial(const StyleColors& style) { return Material(ColorJson(style.roadTop)); }
Json RoadSideMaterial(const StyleColors& style) { return Material(ColorJson(style.roadSide)); }

namespace {

constexpr float TriggerDepth = 3.0f;
constexpr float TriggerHeight = 3.0f;
constexpr float RoadThickness = 0.3f;
constexpr float PickupHeight = 0.6f;

struct Pose {
  Vector3 p;
  float yaw = 0;  ///< degrees about +Y; 0 heads +Z
};

Vector3 Forward(float yaw) {
  const float r = yaw * engine::Mathf::Deg2Rad;
  return {std::sin(r), 0, std::cos(r)};
}
// The heading turned a quarter to the right: yaw 0 gives +X and yaw 90 gives -Z. Negative sideways
// distances therefore lie left of the road.
Vector3 Right(float yaw) {
  const float r = yaw * engine::Mathf::Deg2Rad;
  return {std::cos(r), 0, -std::sin(r)};
}

/// The anchors and explicit handles of one part's path.
struct PathLayout {
  std::vector<Vector3> anchors;
  std::vector<Vector3> handles;

  // Only the first call stores `from`. Later calls take the last anchor as their start, so each
  // segment must begin where the previous one ended. A path of n segments has n + 1 anchors and 2n
  // handles.
  void Segment(Vector3 from, Vector3 h1, Vector3 h2, Vector3 to) {
    if (anchors.empty()) anchors.push_back(from);
    handles.push_back(h1);
    handles.push_back(h2);
    anchors.push_back(to);
  }
  // Handles at the thirds make the cubic advance evenly: a 24 m straight has them at 8 m and 16 m.
  void Straight(Vector3 from, Vector3 to) { Segment(from, from + (to - from) / 3.0f, to - (to - from) / 3.0f, to); }
};

/// The centre line of one piece.
struct PieceGeometry {
  const Piece* piece = nullptr;
  Pose start;
  float length = 0;  ///< along the centre line

  float Sign() const { return piece->angle >= 0 ? 1.0f : -1.0f; }
  // A curve is walked as a circle. Its centre lies `radius` to the turning side of the start, the
  // yaw changes by d / r radians, and the point is found back from the centre along the new Right.
  // From the origin, 40 degrees at radius 30 ends near x 7.0, z 19.3 with yaw 40. A split counts
  // as straight, so the result is the middle between its branches, not a point on either.
  Pose At(float d) const {
    if (piece->kind != Piece::Kind::Curve) return {start.p + Forward(start.yaw) * d, start.yaw};
    const float sign = Sign(), r = piece->radius;
    const Vector3 centre = start.p + Right(start.yaw) * (sign * r);
    const float yaw = start.yaw + sign * (d / r) * engine::Mathf::Rad2Deg;
    return {centre - Right(yaw) * (sign * r), yaw};
  }
  Pose End() const { return At(length); }
};

PieceGeometry Measure(const Piece& piece, Pose start) {
  PieceGeometry g{&piece, start, piece.length};
  if (piece.kind == Piece::Kind::Curve) {
    // Checked before anything uses the piece: At divides by the radius, and an angle of zero would
    // leave CentreLine with no arcs to divide the length by.
    if (piece.radius <= 0 || piece.angle == 0) throw std::runtime_error("a curve needs a radius and an angle");
    // Arc length is the angle in radians times the radius: 40 degrees at radius 30 gives about
    // 20.9 m.
    g.length = std::fabs(piece.angle) * engine::Mathf::Deg2Rad * piece.radius;
  }
  return g;
}

PathLayout CentreLine(const PieceGeometry& g) {
  PathLayout l;
  if (g.piece->kind != Piece::Kind::Curve) {
    l.Straight(g.start.p, g.End().p);
    return l;
  }
  // Arcs of at most 30 degrees per cubic keep the path within millimetres of a circle.
  const int n = static_cast<int>(std::ceil(std::fabs(g.piece->angle) / 30.0f));
  const float step = g.length / static_cast<float>(n);
  // The usual handle length for a cubic that follows an arc, 4/3 * tan(angle / 4) * radius, with
  // step / radius as the angle. A 40 degree curve at radius 30 becomes two arcs of 20 degrees with
  // handles of about 3.5 m.
  const float handle = 4.0f / 3.0f * std::tan(step / g.piece->radius / 4.0f) * g.piece->radius;
  for (int i = 0; i < n; ++i) {
    Pose a = g.At(step * static_cast<float>(i)), b = g.At(step * static_cast<float>(i + 1));
    l.Segment(a.p, a.p + Forward(a.yaw) * handle, b.p - Forward(b.yaw) * handle, b.p);
  }
  return l;
}

/// A branch swings out to `offset` sideways, runs straight, and swings back in.
PathLayout BranchLine(const PieceGeometry& g, float offset, float swing) {
  // Both ends of each swing have handles along the road's heading, so a branch meets its
  // neighbours and its own straight stretch without a kink. The piece must be longer than two
  // swings, or q2 would not lie ahead of q1: at 36 m with a swing of 9 m the straight stretch runs
  // from 9 to 27 m.
  const Vector3 f = Forward(g.start.yaw), r = Right(g.start.yaw), p0 = g.start.p;
  const float len = g.piece->length;
  const Vector3 q1 = p0 + f * swing + r * offset, q2 = p0 + f * (len - swing) + r * offset, p3 = p0 + f * len;
  PathLayout l;
  l.Segment(p0, p0 + f * (swing * 0.5f), q1 - f * (swing * 0.5f), q1);
  l.Straight(q1, q2);
  l.Segment(q2, q2 + f * (swing * 0.5f), p3 - f * (swing * 0.5f), p3);
  return l;
}

/// Deterministic variety for the buildings (the game's random source is for play only).
struct Variety {
  uint32_t state;
  explicit Variety(uint32_t seed) : state(seed * 2654435761u + 1) {}
  float Next(float lo, float hi) {
    // The multiplication and addition wrap at 32 bits by design. The low 8 bits, the least random
    // ones of such a generator, are dropped, and the 24 that remain fit a float exactly.
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

/// Unit shapes scaled per object: every block, roof and window of a road shares a few
/// meshes, so a street is a handful of instanced draws whatever its variety.
void UnitBox(Node& node, const Json& color) { AddBox(node, Vector3::one(), color); }

// One object builds one road. Build adds to the counters and _parts without resetting them, so it
// is to be called once.
class RoadAssembler {
 public:
  RoadAssembler(Doc& doc, const RoadDesc& desc) : _desc(desc), _root(doc.Root(desc.name)), _variety(Seed(desc.name)) {
    if (!desc.style) throw std::runtime_error(desc.name + ": a road needs a style");
    const StyleColors& st = *desc.style;
    // Alternating outer and inner colours with lighter and darker variants of each.
    _palette = {ColorJson(st.buildingsOuter), ColorJson(st.buildingsInner), ColorJson(Shade(st.buildingsOuter, 0.85f)),
                ColorJson(Shade(st.buildingsInner, 0.85f))};
    _roofs = {ColorJson(Shade(st.buildingsOuter, 0.7f)), ColorJson(Shade(st.buildingsInner, 0.7f))};
    _cloud = Rgba(0.97f, 0.97f, 1.0f);
    _window = Rgba(0.92f, 0.97f, 1.0f);
  }

  void Build() {
    if (_desc.pieces.empty()) throw std::runtime_error(_desc.name + ": a road needs pieces");
    if (_desc.pieces.back().kind == Piece::Kind::Split)
      throw std::runtime_error(_desc.name + ": the last piece cannot be a split");
    Pose pose;
    const PieceGeometry* previous = nullptr;
    std::vector<PieceGeometry> all;
    // `previous` points into this vector, so it must not reallocate while pieces are added.
    all.reserve(_desc.pieces.size());
    for (size_t i = 0; i < _desc.pieces.size(); ++i) {
      all.push_back(Measure(_desc.pieces[i], pose));
      const PieceGeometry& g = all.back();
      const bool last = i + 1 == _desc.pieces.size();
      if (g.piece->kind == Piece::Kind::Split) {
        // The entry triggers of a split cover halves of a full-width road, which another split
        // before it would not offer. The rule also makes the first piece an ordinary one, so
        // _firstPart gets set.
        if (!previous || previous->piece->kind == Piece::Kind::Split)
          throw std::runtime_error(_desc.name + ": a split must follow an ordinary piece");
        // The number counts pieces from 1 and goes into the part's name. For ordinary pieces it is
        // also the key for street props, so inserting a piece shifts the numbers that later pieces
        // look up.
        AddSplit(g, *previous, static_cast<int>(i) + 1);
      } else {
        AddOrdinary(g, previous, static_cast<int>(i) + 1, last);
      }
      // For a split this is the point straight ahead on the centre line, where both branches come
      // together again.
      pose = g.End();
      previous = &g;
    }
    if (HasRunTimeProps(_desc.name)) _root.Add("GlobalRigidCacher");
    // Decided after the loop, because _props is counted while the ordinary pieces are built.
    if (_props > 0) AddPropSet(_root);
    Node& end = _root.Child("End").At(pose.p).Rotated(Vector3{0, pose.yaw, 0});
    _root.Add("Road").Set("_firstPart", _firstPart).Set("_end", end.Ref()).Set("_levelType", _desc.levelType);
    AddStyleLooks(_root, *_desc.style);
  }

 private:
  // An FNV-1a hash of the road's name, so a road gets the same buildings on each run; std::hash
  // promises no such thing across libraries. The cast keeps the result independent of whether char
  // is signed.
  static uint32_t Seed(const std::string& s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
  }

  Comp& AddPart(const std::string& name, const PathLayout& path, float width, bool split, bool last) {
    Node& part = _root.Child(name);
    Json anchors = Json::array(), handles = Json::array();
    for (Vector3 a : path.anchors) anchors.push_back(V3(a));
    for (Vector3 h : path.handles) handles.push_back(V3(h));
    part.Add("PathCreator").Set("_anchors", anchors).Set("_handles", handles);
    part.Add("RoadMeshCreator")
        .Set("_roadWidth", width)
        .Set("_thickness", RoadThickness)
        .Set("_roadColor", RoadTopMaterial(*_desc.style)["color"])
        .Set("_undersideColor", RoadSideMaterial(*_desc.style)["color"]);
    part.Add("MeshRenderer")
        .Set("_materials", Json::array({RoadTopMaterial(*_desc.style), RoadSideMaterial(*_desc.style)}));
    part.Add("RoadMeshView");
    _parts.push_back(&part);
    return part.Add("PartOfRoad").Set("_type", split ? 1 : 0).Set("_isLast", last);
  }

  /// The entry volume of `part`, over the last metres of the piece before it.
  void AddTrigger(Comp& partOfRoad, const PieceGeometry& before, float x, float width) {
    const Pose end = before.End();
    // Half the depth back from the joint, so the box covers exactly the last 3 m of the earlier
    // piece. The node belongs to the part being entered, although it lies over the one before.
    const Vector3 at = end.p - Forward(end.yaw) * (TriggerDepth * 0.5f) + Right(end.yaw) * x;
    Node& trigger = _parts.back()->Child("Trigger").At(at).Rotated(Vector3{0, end.yaw, 0});
    trigger.Add("BoxCollider")
        .Set("_isTrigger", true)
        .Set("_center", V3({0, TriggerHeight * 0.5f, 0}))
        .Set("_size", V3({width, TriggerHeight, TriggerDepth}));
    partOfRoad.Set("_roadTrigger", trigger.Add("RoadTrigger").Ref());
  }

  void AddOrdinary(const PieceGeometry& g, const PieceGeometry* before, int number, bool last) {
    Comp& part = AddPart("Part" + std::to_string(number), CentreLine(g), _desc.width, false, last);
    // The first piece has nothing before it to carry a trigger, so the road refers to it directly
    // as its starting part.
    if (before) AddTrigger(part, *before, 0, _desc.width);
    else _firstPart = part.Ref();
    Node& node = *_parts.back();
    for (const Pickup& p : g.piece->pickups) {
      const Pose at = g.At(p.at);
      AddPickup(node, at.p + Right(at.yaw) * p.x);
    }
    const std::vector<PropPlacement> props = StreetProps(_desc.name, number);
    for (const PropPlacement& p : props) {
      const Pose at = g.At(p.at);
      AddProp(node, p.kind, at.p + Right(at.yaw) * p.x, at.yaw, *_desc.style, ++_props);
    }
    const float side = _desc.width * 0.5f + 2.5f;
    // Distances run along the centre line. A 24 m piece with a spacing of 7 gets pairs at 3, 10
    // and 17 m. The spacing must be above zero for the loop to end.
    for (float d = 3; d < g.length - 2; d += _desc.propSpacing) {
      const Pose at = g.At(d);
      AddBuilding(node, at, -side);
      AddBuilding(node, at, side);
    }
    AddCoinsAndObstacles(node, _desc.name, number, [&g](float d) {
      const Pose at = g.At(d);
      return PiecePoint{at.p, at.yaw};
    }, props, _collectables);
  }

  void AddSplit(const PieceGeometry& g, const PieceGeometry& before, int number) {
    const float o = _desc.branchOffset;
    Comp& left = AddPart("Part" + std::to_string(number) + "Left", BranchLine(g, -o, _desc.branchSwing),
                         _desc.branchWidth, true, false);
    // On a 6 m road this box is 2.8 m wide around -1.5, from -2.9 to -0.1, and the right one
    // mirrors it. The 0.2 m between them keeps one point from lying in both.
    AddTrigger(left, before, -_desc.width * 0.25f, _desc.width * 0.5f - 0.2f);
    // Taken now, because adding the right branch makes _parts.back() refer to that one.
    Node& leftNode = *_parts.back();
    Comp& right = AddPart("Part" + std::to_string(number) + "Right", BranchLine(g, o, _desc.branchSwing),
                          _desc.branchWidth, true, false);
    AddTrigger(right, before, _desc.width * 0.25f, _desc.width * 0.5f - 0.2f);
    Node& rightNode = *_parts.back();

    // 0 selects the left branch and any other value the right. Pick-up distances start after the
    // swing: `at` 2 with a swing of 9 lands 11 m into the piece.
    Node& withPickups = g.piece->pickupBranch == 0 ? leftNode : rightNode;
    const float sign = g.piece->pickupBranch == 0 ? -1.0f : 1.0f;
    const Vector3 f = Forward(g.start.yaw), r = Right(g.start.yaw);
    for (const Pickup& p : g.piece->pickups)
      AddPickup(withPickups, g.start.p + f * (_desc.branchSwing + p.at) + r * (sign * o + p.x));

    // A green island between the branches and buildings outside them.
    const float stretch = g.piece->length - 2 * _desc.branchSwing;
    // The gap between the branches' inner edges, less 0.2 m on either side: 2 * 3.5 - 4 - 0.4 =
    // 2.6 m.
    const float island = 2 * o - _desc.branchWidth - 0.4f;
    Node& middle = leftNode.Child("Island")
                       .At(g.start.p + f * (g.piece->length * 0.5f))
                       .Rotated(Vector3{0, g.start.yaw, 0});
    AddBox(middle.Child("Grass").At({0, 0.1f, 0}), {island, 0.2f, stretch}, ColorJson(_desc.style->ground));
    // Measured from the middle of the split, since At ignores the branches: 3.5 + 2 + 2.5 = 8 m,
    // which is 2.5 m beyond the branch's outer edge.
    const float side = o + _desc.branchWidth * 0.5f + 2.5f;
    for (float d = _desc.branchSwing; d < g.piece->length - _desc.branchSwing; d += _desc.propSpacing) {
      const Pose at = g.At(d);
      AddBuilding(leftNode, at, -side);
      AddBuilding(rightNode, at, side);
    }
  }

  void AddPickup(Node& part, Vector3 at) {
    Node& item = part.Child("Growth" + std::to_string(++_pickups)).At(at + Vector3{0, PickupHeight, 0});
    Comp& collider = item.Add("SphereCollider").Set("_isTrigger", true).Set("_radius", 0.6f);
    Comp& pickup = item.Add("IncreaseableObject").Set("_collider", collider.Ref()).Set("_addingSize", 0.1f);
    // What is removed when it is collected; the burst and sound on the item play out.
    Node& body = item.Child("Body");
    body.Add("Animator").Set("_controller", PickupAnimatorPath);
    // An unlit faceted gem glows against the lit city; the halo under it marks the spot.
    Node& gem = body.Child("Gem");
    gem.Add("MeshRenderer")
        .Set("_shape", {{"kind", "sphere"}, {"radius", 0.32f}, {"segments", 4}, {"rings", 2}, {"flat", true}})
        .Set("_materials", Json::array({{{"color", Rgba(0.25f, 1, 0.45f)}, {"unlit", true}}}));
    gem.Child("Core").Add("MeshRenderer")
        .Set("_shape", {{"kind", "sphere"}, {"radius", 0.16f}, {"segments", 4}, {"rings", 2}, {"flat", true}})
        .Set("_materials", Json::array({{{"color", Rgba(0.85f, 1, 0.85f)}, {"unlit", true}}}));
    // The item floats at PickupHeight, so the halo is lowered by that much and then raised 2 cm to
    // stay above the road surface.
    body.Child("Halo").At({0, -PickupHeight + 0.02f, 0}).Add("MeshRenderer")
        .Set("_shape", {{"kind", "cylinder"}, {"radius", 0.45f}, {"height", 0.02f}, {"segments", 12}})
        .Set("_materials", Json::array({{{"color", Rgba(0.4f, 1, 0.55f, 0.45f)}, {"unlit", true}, {"transparent", true}}}));
    AddCollectFeedback(item, pickup, body, PickupClipPath, Rgba(0.25f, 1, 0.45f));
  }

  /// A cloud of a few puffs, or now and then a balloon, drifting above or below the road's
  /// edge at `side`; nothing to touch, so the flyer's way stays open.
  void AddSkyPiece(Node& part, const Pose& at, float side) {
    const float sign = side < 0 ? -1.0f : 1.0f;
    // Shares the buildings' counter, which keeps names unique and makes every fifth sky piece a
    // balloon.
    const int n = ++_buildings;
    const Vector3 p = at.p + Right(at.yaw) * (side + sign * _variety.Next(0.5f, 6)) + Vector3{0, _variety.Next(-3, 4), 0};
    if (n % 5 == 0) {
      Node& balloon = part.Child("Balloon" + std::to_string(n)).At(p + Vector3{0, 3, 0});
      AddSphere(balloon.Child("Envelope").Scaled({1.1f, 1.3f, 1.1f}), 1.0f, _palette[static_cast<size_t>(n / 5) % _palette.size()], true);
      UnitBox(balloon.Child("Basket").At({0, -2.1f, 0}).Scaled({0.6f, 0.45f, 0.6f}), _roofs[0]);
      for (int i = 0; i < 4; ++i) {
        const float x = i % 2 ? 0.25f : -0.25f, z = i / 2 ? 0.25f : -0.25f;
        UnitBox(balloon.Child("Rope" + std::to_string(i + 1)).At({x * 1.6f, -1.5f, z * 1.6f}).Scaled({0.03f, 0.9f, 0.03f}), _roofs[1]);
      }
      return;
    }
    Node& cloud = part.Child("Cloud" + std::to_string(n)).At(p).Rotated(Vector3{0, at.yaw, 0});
    const int puffs = 3 + n % 3;
    for (int i = 0; i < puffs; ++i) {
      const float r = _variety.Next(0.7f, 1.3f);
      // Centres the row on the cloud: three puffs sit at -1.1, 0 and 1.1 m along the heading.
      const float along = (static_cast<float>(i) - static_cast<float>(puffs - 1) * 0.5f) * 1.1f;
      AddSphere(cloud.Child("Puff" + std::to_string(i + 1)).At({_variety.Next(-0.3f, 0.3f), _variety.Next(0, 0.4f), along})
                    .Scaled({r, r * 0.75f, r}),
                1.0f, _cloud, true);
    }
  }

  /// A building beside the road at `side` metres from the centre line (negative: left):
  /// a block of varied height with rows of windows facing the road and a roof detail.
  void AddBuilding(Node& part, const Pose& at, float side) {
    // A flyer's road runs through the sky: clouds and balloons where a street has buildings.
    if (_desc.levelType == 1) return AddSkyPiece(part, at, side);
    // These draws come from the road's single random sequence. Adding, removing or reordering one
    // changes the buildings that follow.
    const float depth = _variety.Next(3, 5), along = _variety.Next(4, 6);
    const int floors = static_cast<int>(_variety.Next(2, 7));
    const float height = 1.3f * static_cast<float>(floors) + 0.4f;
    const float sign = side < 0 ? -1.0f : 1.0f;
    // Pushed outwards by half the depth, so the wall facing the road stands at `side` however deep
    // the block is.
    const Vector3 p = at.p + Right(at.yaw) * (side + sign * depth * 0.5f);
    const int n = ++_buildings;
    Node& building = part.Child("Building" + std::to_string(n)).At(p).Rotated(Vector3{0, at.yaw, 0});
    // Buildings are added in pairs, left then right, so left ones have odd numbers and get the
    // inner colours, right ones the outer. The roof, picked by the same number, is a darker shade
    // of the same colour.
    const Json& color = _palette[static_cast<size_t>(n) % _palette.size()];
    UnitBox(building.Child("Block").At({0, height * 0.5f, 0}).Scaled({depth, height, along}), color);
    // The face towards the road: -sign on the building's x.
    const float face = -sign * (depth * 0.5f + 0.03f);
    for (int f = 0; f < floors; ++f)
      UnitBox(building.Child("Windows" + std::to_string(f + 1))
                  .At({face, 1.3f * static_cast<float>(f) + 0.95f, 0})
                  .Scaled({0.06f, 0.55f, along - 1.0f}),
              _window);
    const Json& roof = _roofs[static_cast<size_t>(n) % _roofs.size()];
    // About 45 in 100 buildings get an overhanging slab, 30 a slab with a tank and 25 a pyramid.
    // The pyramid's square base has sides of 1.414, which the 0.72 scale brings to just over the
    // block's own size.
    const float kind = _variety.Next(0, 1);
    if (kind < 0.45f) {
      UnitBox(building.Child("Roof").At({0, height + 0.15f, 0}).Scaled({depth + 0.3f, 0.3f, along + 0.3f}), roof);
    } else if (kind < 0.75f) {
      UnitBox(building.Child("Roof").At({0, height + 0.1f, 0}).Scaled({depth, 0.2f, along}), roof);
      // Set towards the side away from the road. Its centre at 0.8 less half its height of 1.2
      // puts its foot on top of the 0.2 m slab.
      AddCylinder(building.Child("Tank").At({sign * depth * 0.2f, height + 0.8f, along * 0.2f}), 0.5f, 1.2f,
                  ColorJson(Shade(_desc.style->roadSide, 1.3f)));
    } else {
      // Four-sided cone turned to the block's edges: a pyramid roof.
      // Turned on a child, so the roof's scale stretches the square and not a diamond.
      building.Child("Roof").At({0, height + 0.9f, 0}).Scaled({depth * 0.72f, 1.8f, along * 0.72f})
          .Child("Cap").Rotated(Vector3{0, 45, 0})
          .Add("MeshRenderer")
          .Set("_shape", {{"kind", "cone"}, {"radius", 1.0f}, {"height", 1.0f}, {"segments", 4}})
          .Set("_materials", Json::array({Material(roof)}));
    }
  }

  const RoadDesc& _desc;
  Node& _root;
  Variety _variety;
  std::vector<Node*> _parts;
  std::string _firstPart;
  int _pickups = 0;
  int _collectables = 0;
  int _props = 0;
  int _buildings = 0;
  std::vector<Json> _palette, _roofs;
  Json _window, _cloud;
};

}  // namespace

void BuildRoad(Doc& doc, const RoadDesc& desc) { RoadAssembler(doc, desc).Build(); }

}  // namespace contentgen
