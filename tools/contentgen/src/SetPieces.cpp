/*
 * Builds rivers with footbridges, and teleport pairs, into the road pieces named in two small
 * tables, and writes the texture and the animator they refer to. A lookup by road name and piece
 * number decides what a piece gets; where nothing matches, nothing is added. AddRiver and
 * KeepsStreetClear work from the same table entry, so moving a river also moves the gap left in
 * the street. The plate's name and height are shared between AddRiver and the controller from
 * WriteSetPieceAssets, so the two must change together.
 */
#include "SetPieces.h"

#include "AnimatorDesc.h"
#include "Figure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace contentgen {

using engine::Vector3;

namespace {

/// A river crossing under piece `piece` of `road`, `along` metres into it.
struct River {
  const char* road;
  // Compared with the caller's pieceNumber as it stands, so it has to follow the caller's way of
  // counting.
  int piece;
  float along;
};
constexpr River Rivers[] = {{"Dunes1", 3, 11}, {"Garden1", 3, 13}};
/// Across the road the river is this wide; the street leaves this much either side free.
constexpr float RiverWidth = 7;
// 3.5 + 3 = 6.5 metres either way from the middle of the river, measured along the road.
constexpr float RiverClear = RiverWidth * 0.5f + 3;
/// The footbridges stand this far out from the road's centre line, just clear of its edge.
constexpr float FootbridgeOffset = 5.2f;

/// The split whose empty branch (the one without pick-ups) carries a teleport pair.
struct TeleportBranch {
  const char* road;
  int piece;
  // Has to name the branch without pick-ups. The lookup doesn't consult the collectables, so
  // moving them to the other branch means changing this index too.
  int branch;
};
constexpr TeleportBranch Teleports[] = {{"Neon1", 5, 1}, {"Frost1", 4, 1}};

// Gives the first entry matching both name and piece, so one piece carries at most one river. The
// pointer leads into the constant table and stays valid for the whole run; null means no river.
const River* RiverOn(const std::string& road, int piece) {
  for (const River& r : Rivers)
    if (road == r.road && piece == r.piece) return &r;
  return nullptr;
}

// Encodes in memory: the writer hands its bytes to the callback, which appends a copy to the
// string passed as context. `rgba` must hold w * h * 4 bytes, rows packed without padding.
std::string PngBytes(int w, int h, const std::vector<uint8_t>& rgba) {
  std::string bytes;
  stbi_write_png_to_func([](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  }, &bytes, w, h, 4, rgba.data(), w * 4);
  return bytes;
}

/// Light ripples on blue, tiling both ways so the scrolling never shows a seam.
std::string WaterPng() {
  constexpr int N = 64;
  std::vector<uint8_t> rgba(N * N * 4);
  const float tau = 2 * 3.14159265f;
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const float u = static_cast<float>(x) / N, v = static_cast<float>(y) / N;
      // The tile repeats because u and v go through whole numbers of periods (1, 2 or 3) across
      // it: at 1 the sines are back at their values for 0. A factor such as 2.5 would show a seam.
      // Two amplitudes of 0.25 around 0.5 keep the wave between 0 and 1.
      const float wave = 0.5f + 0.25f * std::sin(tau * (2 * v + 0.5f * std::sin(tau * u))) +
                         0.25f * std::sin(tau * (3 * u + v));
      const float crest = wave > 0.86f ? 1.0f : 0.0f;
      uint8_t* p = &rgba[static_cast<size_t>(y * N + x) * 4];
      // The sums stay within a byte: wave 1 with a crest gives 240, 250 and 255. At x = y = 0 the
      // wave is 0.5 without a crest, which gives 90, 165 and 225. Raising a factor needs this
      // check again.
      p[0] = static_cast<uint8_t>(60 + 60 * wave + 120 * crest);
      p[1] = static_cast<uint8_t>(140 + 50 * wave + 60 * crest);
      p[2] = static_cast<uint8_t>(210 + 30 * wave + 15 * crest);
      p[3] = 255;
    }
  return PngBytes(N, N, rgba);
}

// Works in order of reference: the bridges and the log's FlowDisplacement are made first, because
// the components on the plate take references to them.
void AddRiver(Node& part, const River& river, const PieceFrame& at, float roadWidth) {
  const PiecePoint c = at(river.along);
  // Turned with the road at this point, so inside the site x runs across the road and z along it.
  // The offsets of water, banks, bridges and log are in that frame.
  Node& site = part.Child("River").At(c.p).Rotated(Vector3{0, c.yaw, 0});
  // The water runs across the road, under its deck, just above the ground.
  Node& water = site.Child("Water").At({0, -0.44f, 0});
  Comp& surface = water.Add("MeshRenderer")
                      .Set("_shape", {{"kind", "box"}, {"size", V3({90, 0.04f, RiverWidth})}})
                      .Set("_materials", Json::array({{{"color", Rgba(1, 1, 1)}, {"texture", WaterTexturePath},
                                                       {"unlit", true}}}));
  water.Add("WaterMover").Set("_water", surface.Ref()).Set("_direction", V2({1, 0.15f})).Set("_speed", 0.08f);
  // Centred at 3.5 + 0.15 and 0.3 wide, each bank begins exactly where the water ends. Its top
  // lies at -0.39, a little above the water's top at -0.42.
  AddBox(site.Child("BankNear").At({0, -0.45f, -RiverWidth * 0.5f - 0.15f}), {90, 0.12f, 0.3f}, Rgba(0.85f, 0.8f, 0.6f));
  AddBox(site.Child("BankFar").At({0, -0.45f, RiverWidth * 0.5f + 0.15f}), {90, 0.12f, 0.3f}, Rgba(0.85f, 0.8f, 0.6f));

  // Footbridges on both sides of the road, sunk until the plate raises them.
  Json bridges = Json::array();
  for (float side : {-1.0f, 1.0f}) {
    Node& bridge = site.Child(side < 0 ? "FootbridgeL" : "FootbridgeR").At({side * FootbridgeOffset, 0, 0});
    // The deck is 0.8 metres longer than the river at each end, so it reaches over the banks.
    // Being 2.4 wide, it covers 4.0 to 6.4 metres from the centre line; a road wider than 8 metres
    // would run into it.
    AddBox(bridge.Child("Deck").At({0, -0.05f, 0}), {2.4f, 0.25f, RiverWidth + 1.6f}, Rgba(0.62f, 0.42f, 0.28f));
    for (float rail : {-1.1f, 1.1f})
      AddBox(bridge.Child(rail < 0 ? "RailL" : "RailR").At({rail, 0.5f, 0}), {0.12f, 0.8f, RiverWidth + 1.6f},
             Rgba(0.5f, 0.33f, 0.22f));
    bridges.push_back(bridge.Add("Bridge").Set("_startState", 1).Set("_moveDuration", 1.2f).Set("_downOffsetY", 25).Ref());
  }

  // A log on the stream, set going when the monster reaches the plate; it drifts under the
  // road and out of sight, then is switched off.
  Node& stream = site.Child("Stream").At({0, -0.32f, 0});
  Comp& path = stream.Add("PathCreator").Set("_anchors", Json::array({V3({-40, 0, 0.8f}), V3({40, 0, -0.8f})}));
  // Starts on the path's first anchor: the stream's height -0.32 plus (-40, 0, 0.8). Change the
  // two together.
  Node& log = site.Child("Log").At({-40, -0.32f, 0.8f});
  log.Child("Wood").Rotated(Vector3{0, 0, 90}).Add("MeshRenderer")
      .Set("_shape", {{"kind", "cylinder"}, {"radius", 0.3f}, {"height", 2.4f}, {"segments", 8}})
      .Set("_materials", Json::array({Material(Rgba(0.5f, 0.34f, 0.22f))}));
  Comp& flow = log.Add("FlowDisplacement").Set("_speed", 6.0f).Set("_path", path.Ref());

  // The plate across the road well before the river: stepping on it raises the bridges (in
  // view while the monster runs up to them) and starts the log.
  const PiecePoint b = at(std::max(1.0f, river.along - RiverWidth * 0.5f - 9));
  Node& button = part.Child("BridgePlate").At(b.p).Rotated(Vector3{0, b.yaw, 0});
  // As wide as the road and 2 metres high from its surface, so the monster can't run past beside
  // it. The visible plate is 0.6 metres narrower.
  button.Add("BoxCollider").Set("_isTrigger", true).Set("_center", V3({0, 1, 0})).Set("_size", V3({roadWidth, 2, 1.2f}));
  button.Add("Animator").Set("_controller", BridgeButtonAnimatorPath);
  button.Add("AudioSource").Set("_clip", "sounds/Click").Set("_volume", 0.7f).Set("_playOnAwake", false);
  Node& plate = button.Child("Plate").At({0, 0.04f, 0});
  Comp& plateMesh = plate.Add("MeshRenderer")
                        .Set("_shape", {{"kind", "box"}, {"size", V3({roadWidth - 0.6f, 0.08f, 1.2f})}})
                        .Set("_materials", Json::array({Material(Rgba(0.95f, 0.35f, 0.3f))}));
  button.Add("BridgeButton")
      .Set("_bridges", bridges)
      .Set("mesh", plateMesh.Ref())
      .Set("_usedMaterial", Material(Rgba(0.35f, 0.85f, 0.4f)));
  button.Add("GlormTrigger").Set("_entered", {{"calls", Json::array({{{"target", flow.Ref()}, {"method", "StartMove"}}})}});
}

/// A glowing ring across the branch with a burst when the monster passes.
void AddTeleport(Node& branch, const std::string& name, Vector3 at, float yaw, float width, int type, const Json& color) {
  Node& port = branch.Child(name).At(at).Rotated(Vector3{0, yaw, 0});
  port.Add("BoxCollider").Set("_isTrigger", true).Set("_center", V3({0, 1.5f, 0})).Set("_size", V3({width, 3, 1}));
  // Tips the upright cylinder so that its round face looks along the branch, towards the coming
  // monster.
  Node& ring = port.Child("Ring").At({0, 1.6f, 0}).Rotated(Vector3{90, 0, 0});
  ring.Add("MeshRenderer")
      .Set("_shape", {{"kind", "cylinder"}, {"radius", width * 0.5f}, {"height", 0.15f}, {"segments", 16}})
      .Set("_materials", Json::array({{{"color", color}, {"unlit", true}, {"transparent", true}}}));
  // Emits nothing on its own: the rate is 0 and it doesn't play on awake. Once played, its single
  // burst of 30 just fills the limit of 30 particles.
  Comp& burst = port.Add("ParticleSystem")
                    .Set("_duration", 0.3f)
                    .Set("_looping", false)
                    .Set("_playOnAwake", false)
                    .Set("_startLifetime", {{"min", 0.4f}, {"max", 0.8f}})
                    .Set("_startSpeed", {{"min", 2.0f}, {"max", 4.0f}})
                    .Set("_startSize", {{"min", 0.15f}, {"max", 0.35f}})
                    .Set("_startColor", {{"min", color}, {"max", Rgba(1, 1, 1)}})
                    .Set("_simulationSpace", 1)
                    .Set("_maxParticles", 30)
                    .Set("_rateOverTime", 0)
                    .Set("_bursts", Json::array({{{"time", 0}, {"count", 30}, {"cycles", 1}, {"interval", 0.01f}}}))
                    .Set("_shape", {{"type", 1}, {"radius", 1.0f}, {"randomizeDirection", 0}})
                    .Set("_blend", 1);
  port.Add("Teleport").Set("_portParticls", burst.Ref()).Set("_type", type);
}

}  // namespace

void WriteSetPieceAssets(ContentWriter& out) {
  out.Text(WaterTexturePath, WaterPng());
  using namespace anim;
  // Up holds the height AddRiver gives the plate. Press dips to -0.02 and settles at -0.01, where
  // Down takes over, so the clips join without a jump. No transition leaves Down, so a used plate
  // stays pressed.
  Json idle = Clip("Up", 1.0f, true, {Curve("Plate", "localPosition.y", {{0, 0.04f}, {1, 0.04f}})});
  Json press = Clip("Press", 0.25f, false, {Curve("Plate", "localPosition.y", {{0, 0.04f}, {0.1f, -0.02f}, {0.25f, -0.01f}})});
  Json down = Clip("Down", 1.0f, true, {Curve("Plate", "localPosition.y", {{0, -0.01f}, {1, -0.01f}})});
  Json base = Layer("Base", "Up",
                    {State("Up", "Up", {To("Press", {If("Click")}, 0.02f)}), State("Press", "Press", {After("Down", 1, 0.02f)}),
                     State("Down", "Down")});
  out.Asset(BridgeButtonAnimatorPath, "AnimatorControllerAsset",
            Controller("BridgeButton", {Param("Click", "Trigger")}, {idle, press, down}, {base}));
}

// The comparison is strict: with the river at 11 metres, spots between 4.5 and 17.5 are kept
// clear, but 4.5 itself is not. A piece without a river gives false.
bool KeepsStreetClear(const std::string& road, int pieceNumber, float along) {
  const River* r = RiverOn(road, pieceNumber);
  return r && std::fabs(along - r->along) < RiverClear;
}

void AddPieceSetPieces(Node& part, const std::string& road, int pieceNumber, const PieceFrame& at, float roadWidth) {
  if (const River* r = RiverOn(road, pieceNumber)) AddRiver(part, *r, at, roadWidth);
}

void AddBranchSetPieces(Node& branch, const std::string& road, int pieceNumber, int branchIndex, Vector3 from,
                        Vector3 to, float yaw, float branchWidth) {
  for (const TeleportBranch& t : Teleports) {
    if (road != t.road || pieceNumber != t.piece || branchIndex != t.branch) continue;
    // The rings stand 2 metres inside the ends: on a 20 metre stretch at 2 and 18. On one shorter
    // than 4 metres the exit would come before the entrance.
    const Vector3 dir = (to - from).normalized();
    AddTeleport(branch, "TeleportIn", from + dir * 2.0f, yaw, branchWidth, 1, Rgba(0.4f, 0.7f, 1, 0.7f));
    AddTeleport(branch, "TeleportOut", to - dir * 2.0f, yaw, branchWidth, 0, Rgba(1, 0.55f, 0.9f, 0.7f));
  }
}

}  // namespace contentgen
