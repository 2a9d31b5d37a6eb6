#include "Crowds.h"

#include "Feedback.h"
#include "Levels.h"
#include "Roads.h"

#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/Transform.h>
#include <engine/navigation/NavBuildSettings.h>
#include <engine/navigation/NavMeshBaker.h>
#include <engine/render/AnimationBundle.h>
#include <engine/render/MeshPrimitives.h>
#include <game/road/Road.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace contentgen {
namespace {

using engine::Vector3;

// The figure's bones; each part of the body hangs on one.
enum Bone { Torso, Head, ArmL, ArmR, LegL, LegR, BoneCount };

constexpr float HipY = 0.5f, ShoulderY = 0.9f, HipX = 0.09f, ShoulderX = 0.17f;
constexpr float FigureHeight = 1.2f;

void Append(engine::MeshData& into, const engine::MeshData& part, Vector3 at, int bone) {
  const uint32_t base = static_cast<uint32_t>(into.vertices.size());
  for (size_t i = 0; i < part.vertices.size(); ++i) {
    into.vertices.push_back(part.vertices[i] + at);
    into.normals.push_back(part.normals[i]);
    into.uv.push_back({static_cast<float>(bone), 0});
  }
  for (uint32_t i : part.submeshes[0]) into.submeshes[0].push_back(base + i);
}

engine::MeshData FigureMesh() {
  using engine::MeshPrimitives;
  engine::MeshData m;
  m.submeshes.resize(1);
  const engine::MeshData leg = MeshPrimitives::Capsule(0.06f, 0.52f, 6, 2, true);
  const engine::MeshData arm = MeshPrimitives::Capsule(0.045f, 0.44f, 6, 2, true);
  Append(m, MeshPrimitives::Capsule(0.08f, 0.46f, 6, 2, true), {0, 0.72f, 0}, Torso);
  Append(m, MeshPrimitives::Sphere(0.13f, 8, 6, true), {0, 1.05f, 0}, Head);
  Append(m, arm, {-ShoulderX, 0.72f, 0}, ArmL);
  Append(m, arm, {ShoulderX, 0.72f, 0}, ArmR);
  Append(m, leg, {-HipX, 0.25f, 0}, LegL);
  Append(m, leg, {HipX, 0.25f, 0}, LegR);
  return m;
}

// Rows of the 3x4 matrix that turns by `degrees` about the X axis through `pivot`, then moves by `lift`.
void SwingAboutX(std::vector<float>& out, Vector3 pivot, float degrees, Vector3 lift = {}) {
  const float a = degrees * std::numbers::pi_v<float> / 180.0f, c = std::cos(a), s = std::sin(a);
  // t = pivot + lift - R * pivot
  const float ty = pivot.y + lift.y - (c * pivot.y - s * pivot.z);
  const float tz = pivot.z + lift.z - (s * pivot.y + c * pivot.z);
  const float rows[12] = {1, 0, 0, lift.x, 0, c, -s, ty, 0, s, c, tz};
  out.insert(out.end(), rows, rows + 12);
}

// A clip of `frames` frames; `swing(phase)` is the legs' angle, `arms(phase)` the arms', `bob` the body's lift.
template <class Swing, class Arms, class Bob>
void AddClip(engine::BakedFigureData& f, const char* name, float fps, int frames, Swing swing, Arms arms, Bob bob) {
  f.clips.push_back({name, fps, 0, frames});
  for (int i = 0; i < frames; ++i) {
    const float phase = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(frames);
    const Vector3 lift{0, bob(phase), 0};
    SwingAboutX(f.poses, {0, HipY, 0}, 0, lift);                        // torso
    SwingAboutX(f.poses, {0, ShoulderY, 0}, 0, lift);                   // head
    SwingAboutX(f.poses, {-ShoulderX, ShoulderY, 0}, arms(phase, -1), lift);
    SwingAboutX(f.poses, {ShoulderX, ShoulderY, 0}, arms(phase, 1), lift);
    SwingAboutX(f.poses, {-HipX, HipY, 0}, swing(phase), lift);
    SwingAboutX(f.poses, {HipX, HipY, 0}, -swing(phase), lift);
  }
}

engine::BakedFigureData StickmanFigure() {
  engine::BakedFigureData f;
  f.name = "Stickman";
  f.boneCount = BoneCount;
  f.mesh = FigureMesh();
  // Standing by the road: arms waving over the head in turns, a little bounce.
  AddClip(f, "Idle", 12, 12, [](float) { return 0.0f; },
          [](float p, float side) { return 150.0f + 25.0f * std::sin(p + (side > 0 ? std::numbers::pi_v<float> : 0)); },
          [](float p) { return 0.03f * std::fabs(std::sin(p)); });
  // Walking: legs and opposite arms swing, the body rises at each step.
  AddClip(f, "Walk", 24, 16, [](float p) { return 30.0f * std::sin(p); },
          [](float p, float side) { return 25.0f * std::sin(p) * side; },
          [](float p) { return 0.04f * std::fabs(std::sin(p)); });
  return f;
}

void WriteStickmanTemplate(ContentWriter& out) {
  Doc doc;
  Node& root = doc.Root("Stickman");
  root.Add("NavMeshAgent")
      .Set("_speed", 1.6f)
      .Set("_acceleration", 6)
      .Set("_radius", 0.25f)
      .Set("_height", FigureHeight)
      .Set("_stoppingDistance", 0.3f);
  // Standing figures wave out of step with each other.
  Comp& body = root.Add("AnimationInstance").Set("_prototype", "Stickman").Set("_clip", "Idle").Set("_randomStart", true);
  // A crowd in bright shirts: the figures wear these in turn.
  Comp& mesh = root.Add("InstancedFigureRenderer")
                   .Set("_material", Material(Rgba(0.96f, 0.96f, 0.98f)))
                   .Set("_tints", Json::array({Rgba(0.96f, 0.96f, 0.98f), Rgba(0.95f, 0.35f, 0.3f), Rgba(0.3f, 0.55f, 0.95f),
                                               Rgba(1, 0.8f, 0.25f), Rgba(0.45f, 0.8f, 0.4f), Rgba(0.7f, 0.45f, 0.9f)}));
  Comp& collider = root.Add("CapsuleCollider")
                       .Set("_isTrigger", true)
                       .Set("_radius", 0.3f)
                       .Set("_height", FigureHeight)
                       .Set("_center", V3({0, FigureHeight * 0.5f, 0}));
  Node& effects = root.Child("Trample").At({0, 0.5f, 0});
  Comp& sound = effects.Add("AudioSource").Set("_clip", "sounds/Pop").Set("_volume", 0.5f).Set("_playOnAwake", false);
  BurstLook look;
  look.lifetimeMin = 0.35f;
  look.lifetimeMax = 0.6f;
  look.speedMax = 5.5f;
  look.sizeMax = 0.32f;
  look.colorMax = Rgba(1, 0.75f, 0.35f);
  look.radius = 0.2f;
  look.gravity = 1;
  Comp& burst = AddBurst(effects, look);
  root.Add("Stickman")
      .Set("_soundEffect", sound.Ref())
      .Set("_collisionEffects", Json::array({burst.Ref()}))
      .Set("_stickmanBody", body.Ref())
      .Set("_stickmanMesh", mesh.Ref())
      .Set("_collider", collider.Ref());
  out.Template(StickmanTemplatePath, doc);
}

// Where the first straight of a road begins in its level (the road's end sits on the city
// start at the origin; the road heads +Z from its start), and how long it is.
struct Straight {
  Vector3 start;
  float length;
};

Straight FirstStraight(const std::string& roadPath) {
  auto* tmpl = engine::Resources::LoadAt<engine::Template>(roadPath);
  const game::Road* road = tmpl && tmpl->root() ? tmpl->root()->GetComponent<game::Road>() : nullptr;
  if (!road || !road->End()) throw std::runtime_error(roadPath + ": no road with an end for the crowd");
  // The shortest first piece of the shipped roads; the crowd stays inside it.
  return {Vector3{} - road->End()->localPosition(), 20};
}

}  // namespace

void WriteCrowds(ContentWriter& out) {
  const std::vector<uint8_t> bytes = engine::AnimationBundle::Serialize({StickmanFigure()});
  out.Text(CrowdBundleFile, std::string(bytes.begin(), bytes.end()));
  WriteStickmanTemplate(out);
}

Node& AddStickmenCrowd(Doc& doc, Comp& events, const CrowdDesc& desc, const std::string& name) {
  Node& crowd = doc.Root(name);
  crowd.Add("StickmanAssetBundleLoader");
  Json points = Json::array();
  for (size_t i = 0; i < desc.spawnPoints.size(); ++i)
    points.push_back(crowd.Child("Spawn" + std::to_string(i + 1)).At(desc.spawnPoints[i]).Ref());
  Json moves = Json::array();
  for (Vector3 p : desc.movePoints) moves.push_back(V3(p));
  crowd.Add("StickmanSpawner").Set("_stickmanTemplate", StickmanTemplatePath).Set("_spawnPoints", points);
  crowd.Add("StickmanStorage")
      .Set("_events", events.Ref())
      .Set("_movePoints", moves)
      .Set("_changePointTimer", desc.changePointTimer);
  return crowd;
}

CrowdDesc PlatformCrowd(float halfWidth, float depth, const std::vector<Vector3>& keepClear, float clearRadius, int count) {
  auto clear = [&](Vector3 p) {
    for (Vector3 k : keepClear)
      if ((Vector3{p.x, 0, p.z} - Vector3{k.x, 0, k.z}).magnitude() < clearRadius) return false;
    return std::fabs(p.x) <= halfWidth - 1 && p.z >= 1 && p.z <= depth - 1;
  };
  CrowdDesc desc;
  // Groups of three round centres on a grid over the platform, the grid's first rows first
  // (near the road's end, where the monster comes in).
  const int cols = 4, rows = 4;
  const Vector3 around[] = {{0, 0, 0}, {0.7f, 0, 0.4f}, {-0.6f, 0, 0.5f}};
  for (int r = 0; r < rows && static_cast<int>(desc.spawnPoints.size()) < count; ++r)
    for (int c = 0; c < cols && static_cast<int>(desc.spawnPoints.size()) < count; ++c) {
      const Vector3 centre{-halfWidth * 0.75f + 1.5f * halfWidth * static_cast<float>(c) / (cols - 1), 0,
                           depth * (0.15f + 0.7f * static_cast<float>(r) / (rows - 1))};
      for (Vector3 d : around)
        if (clear(centre + d) && static_cast<int>(desc.spawnPoints.size()) < count) desc.spawnPoints.push_back(centre + d);
    }
  for (float fz : {0.2f, 0.5f, 0.8f})
    for (float fx : {-0.6f, 0.0f, 0.6f}) {
      const Vector3 p{fx * halfWidth, 0, fz * depth};
      if (clear(p)) desc.movePoints.push_back(p);
    }
  desc.changePointTimer = 4;
  return desc;
}

const char* CrowdRoad(game::Stage stage) {
  if (stage == game::Stage::Level1) return RoadCity1Path;
  // Every other level after it.
  if (stage != game::Stage::Level3 && stage != game::Stage::Level5) return nullptr;
  for (const LevelContent& l : LaterLevels())
    if (l.stage == stage) return l.roadPath;
  return nullptr;
}

void AddLevelCrowd(ContentWriter& out, Doc& doc, Comp& events, game::Stage stage) {
  const char* roadPath = CrowdRoad(stage);
  if (!roadPath) return;
  const std::string sceneName(game::StageName(stage));
  const Straight s = FirstStraight(roadPath);
  // The road's width and a step beyond it, from just behind the start to the straight's end.
  constexpr float HalfWidth = 3.5f;
  engine::NavGeometry area;
  area.AddBox(s.start + Vector3{0, -0.1f, s.length * 0.5f}, {2 * HalfWidth, 0.2f, s.length + 2});
  engine::NavBuildSettings settings;
  settings.cellSize = 0.25f;
  settings.cellHeight = 0.05f;  // the mesh stands up to a cell above the road: keep that out of sight
  settings.agentRadius = 0.25f;
  settings.agentHeight = FigureHeight;
  std::string error;
  const std::vector<uint8_t> mesh = engine::BakeNavMesh(area, settings, &error);
  if (mesh.empty()) throw std::runtime_error(sceneName + ": the crowd's walkable area did not bake: " + error);
  const std::string navFile = "navmesh/" + sceneName + "Crowd.nav";
  out.Text(navFile, std::string(mesh.begin(), mesh.end()));
  doc.Root("CrowdWalkArea").Add("NavMeshSurface").Set("_data", navFile);

  // Rows across the road between the pick-ups' rows, clear of the lanes at +-1.5 that the
  // pick-ups keep to (so the crowd hides none of them): one figure in the middle, where the
  // monster starts, and a pair at either edge, which a monster on a pick-up lane runs into.
  CrowdDesc desc;
  const float across[] = {-2.6f, -2.1f, 0, 2.1f, 2.6f};
  int row = 0;
  for (float z : {4.0f, 8.0f, 12.0f, 16.0f}) {
    const float jitter = (row++ % 2) ? 0.25f : -0.15f;  // rows not quite in line
    for (float x : across) desc.spawnPoints.push_back(s.start + Vector3{x + (x == 0 ? jitter : 0), 0, z + jitter});
  }
  for (float z : {3.0f, 9.0f, 15.0f})
    for (float x : {-2.5f, 2.5f}) desc.movePoints.push_back(s.start + Vector3{x, 0, z});
  AddStickmenCrowd(doc, events, desc);
}

}  // namespace contentgen
