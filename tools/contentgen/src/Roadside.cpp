#include "Roadside.h"

#include "Figure.h"
#include "SetPieces.h"

#include <cmath>

namespace contentgen {

using engine::Vector3;

namespace {

/// One scenery piece of a group: an EnvironmentObject at `spot` within the group.
Node& Piece(Node& group, const std::string& name, Vector3 spot = {}) {
  Node& piece = group.Child(name);
  Comp& object = piece.Add("EnvironmentObject");
  if (spot.x != 0 || spot.y != 0 || spot.z != 0) object.Set("_position", V3(spot));
  return piece;
}

Json Lit(Json color) { return Json::array({{{"color", std::move(color)}, {"unlit", true}}}); }

void WriteLamps(ContentWriter& out) {
  Doc doc;
  Node& group = doc.Root("Lamps");
  group.Add("EnvironmentObjectContainer");
  Node& lamp = Piece(group, "Lamp");
  AddCylinder(lamp.Child("Post").At({0, 1.6f, 0}), 0.07f, 3.2f, Rgba(0.32f, 0.34f, 0.4f));
  AddCylinder(lamp.Child("Foot").At({0, 0.15f, 0}), 0.16f, 0.3f, Rgba(0.25f, 0.27f, 0.32f));
  // A warm globe that reads as lit in any style.
  lamp.Child("Globe").At({0, 3.35f, 0}).Add("MeshRenderer")
      .Set("_shape", {{"kind", "sphere"}, {"radius", 0.24f}, {"segments", 8}, {"rings", 4}})
      .Set("_materials", Lit(Rgba(1, 0.93f, 0.65f)));
  out.Template(RoadsideLampsPath, doc);
}

/// Two round trees `gap` metres apart, the second a little smaller.
void WriteTrees(ContentWriter& out, const char* path, const char* name, bool pines) {
  Doc doc;
  Node& group = doc.Root(name);
  group.Add("EnvironmentObjectContainer").Set("_distanceBeetwenObjects", 3.5f);
  for (int i = 0; i < 2; ++i) {
    const float s = i == 0 ? 1.0f : 0.85f;
    Node& tree = Piece(group, "Tree" + std::to_string(i + 1), {i == 0 ? 0.0f : 0.25f, 0, 0});
    AddCylinder(tree.Child("Trunk").At({0, 0.6f * s, 0}), 0.12f * s, 1.2f * s, Rgba(0.45f, 0.3f, 0.2f));
    if (pines) {
      AddCone(tree.Child("Crown").At({0, 2.1f * s, 0}), 0.8f * s, 2.4f * s, Rgba(0.2f, 0.55f, 0.35f));
    } else {
      tree.Child("Crown").At({0, 1.75f * s, 0}).Add("MeshRenderer")
          .Set("_shape", {{"kind", "sphere"}, {"radius", 0.8f * s}, {"segments", 6}, {"rings", 4}, {"flat", true}})
          .Set("_materials", Json::array({Material(Rgba(0.35f, 0.72f, 0.3f))}));
    }
  }
  out.Template(path, doc);
}

/// Two cottages with pyramid roofs, behind the street's buildings.
void WriteHouses(ContentWriter& out) {
  Doc doc;
  Node& group = doc.Root("Houses");
  group.Add("EnvironmentObjectContainer").Set("_distanceBeetwenObjects", 9.0f);
  const Json walls[2] = {Rgba(0.96f, 0.9f, 0.78f), Rgba(0.85f, 0.9f, 0.96f)};
  const Json roofs[2] = {Rgba(0.8f, 0.35f, 0.3f), Rgba(0.35f, 0.45f, 0.7f)};
  for (int i = 0; i < 2; ++i) {
    Node& house = Piece(group, "House" + std::to_string(i + 1));
    AddBox(house.Child("Walls").At({0, 1.6f, 0}), {4, 3.2f, 4.5f}, walls[i]);
    house.Child("Roof").At({0, 4.0f, 0}).Scaled({3.2f, 1.6f, 3.5f}).Child("Cap").Rotated(Vector3{0, 45, 0})
        .Add("MeshRenderer")
        .Set("_shape", {{"kind", "cone"}, {"radius", 1.0f}, {"height", 1.0f}, {"segments", 4}})
        .Set("_materials", Json::array({Material(roofs[i])}));
  }
  out.Template(RoadsideHousesPath, doc);
}

/// Whether a prop at the road's edge stands on `side` between `from` and `to` metres along.
bool EdgePropNear(const std::vector<PropPlacement>& props, float side, float from, float to) {
  for (const PropPlacement& p : props) {
    const Vector3 size = PropSize(p.kind);
    const bool sameSide = side > 0 ? p.x + size.x * 0.5f > 2.8f : p.x - size.x * 0.5f < -2.8f;
    if (sameSide && p.at + size.z * 0.5f + 1 > from && p.at - size.z * 0.5f - 1 < to) return true;
  }
  return false;
}

/// Where a part's scenery may stand: off the road's edge props and any river.
struct Street {
  const std::string& road;
  int piece;
  const std::vector<PropPlacement>& props;
  bool Free(float x, float from, float to) const {
    return !EdgePropNear(props, x, from, to) && !KeepsStreetClear(road, piece, from) && !KeepsStreetClear(road, piece, to);
  }
};

/// A spawner of `groupPath` groups along the part, alternating sides every `step` metres.
void AddSpawner(Node& part, const std::string& name, const char* groupPath, const std::string& pathRef,
                float length, float side, float first, float step, float span, const Street& street) {
  Json positions = Json::array();
  int n = 0;
  for (float d = first; d + span < length - 1; d += step, ++n) {
    const float x = n % 2 ? -side : side;
    if (street.Free(x, d, d + span)) positions.push_back(V3({x, 0, d}));
  }
  if (positions.empty()) return;
  Node& spawner = part.Child(name);
  spawner.Add("EnvironmentSpawner")
      .Set("_template", groupPath)
      .Set("_roadPath", pathRef)
      .Set("_container", spawner.Ref())
      .Set("_positions", positions);
}

}  // namespace

void WriteRoadsideTemplates(ContentWriter& out) {
  WriteLamps(out);
  WriteTrees(out, RoadsideTreesPath, "Trees", false);
  WriteTrees(out, RoadsidePinesPath, "Pines", true);
  WriteHouses(out);
}

bool HasRoadside(const std::string& road) {
  // The normal levels' roads: the bonus roads race through pick-ups and keep their view clear.
  for (const char* name : {"City1", "Dunes1", "Neon1", "Garden1", "Frost1", "Dusk1"})
    if (road == name) return true;
  return false;
}

void AddRoadside(Node& part, const std::string& road, const std::string& pathRef, float length, float roadWidth,
                 const std::vector<PropPlacement>& props, int pieceNumber) {
  const Street street{road, pieceNumber, props};
  static const std::vector<PropPlacement> none;
  const Street behind{road, pieceNumber, none};
  // The strip between the road's edge and the buildings, which start 2.5 m beyond it.
  const float edge = roadWidth * 0.5f;
  const bool odd = pieceNumber % 2 != 0;
  AddSpawner(part, "Lamps", RoadsideLampsPath, pathRef, length, edge + 0.5f, 4.5f, 9, 0, street);
  AddSpawner(part, "Trees", odd ? RoadsideTreesPath : RoadsidePinesPath, pathRef, length, -(edge + 1.6f), 8, 12,
             3.5f, street);
  AddSpawner(part, "Houses", RoadsideHousesPath, pathRef, length, edge + 11, 2, 20, 9, behind);
}

}  // namespace contentgen
