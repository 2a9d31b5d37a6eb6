#include "Collectables.h"

#include "Animators.h"
#include "Figure.h"
#include "Levels.h"

#include <engine/math/Mathf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace contentgen {

using engine::Vector3;

namespace {

constexpr float CoinHeight = 0.6f;
constexpr Vector3 BarrierSize{1.3f, 0.9f, 0.35f};

CoinRun Line(float at, float step, int count, float x) { return {at, step, count, x, x}; }
CoinRun Arc(float at, float step, int count, float x0, float x1) { return {at, step, count, x0, x1}; }

// The bot (and a player) heads for the next pick-up: coins lie on the way between pick-ups
// of one lane, and barriers stand in a lane just after its last pick-up, with a coin arc
// leading round them. Barriers come early in a road, while the monster is small enough to
// pass them; at its last stage they would do nothing.
const std::map<std::string, std::map<int, PieceItems>>& Table() {
  static const std::map<std::string, std::map<int, PieceItems>> table = {
      {"City1",
       {{1, {{Line(3.0f, 1.0f, 4, 0)}, {}}},
        // The pick-up lane is full of props; the coins lead past the house before the barrier.
        {2, {{Line(2.4f, 0.9f, 2, 1.5f), Line(14.6f, 1.0f, 5, -0.3f)}, {{17.5f, 1.5f}}}},
        // The split ahead draws the bot to the right half early, so this piece's coins are there.
        {3, {{Line(5.5f, 1.0f, 2, 1.5f), Arc(8.4f, 0.8f, 4, 1.5f, -0.3f), Arc(12.5f, 1.0f, 3, -0.3f, 1.5f)},
             {{11.5f, 1.5f}}}},
        {5, {{Line(2, 1.5f, 6, 0)}, {}}},
        // Beside the approach to the finale's buildings, which stand in the middle.
        {7, {{Line(3.5f, 1.5f, 5, -1.6f)}, {}}}}},
      {"City2",
       {{1, {{Line(3.0f, 1.0f, 4, 0), Arc(15.2f, 1.0f, 5, -1.5f, 1.2f)}, {{17.5f, -1.5f, 5.0f}}}},
        {2, {{Line(13.5f, 1.0f, 4, -1)}, {}}},
        {4, {{Arc(17.2f, 1.0f, 3, 1.5f, 0)}, {}}},
        {5, {{Line(6.5f, 1.0f, 3, 1), Line(11.5f, 1.0f, 3, 1)}, {{22.5f, -1.5f}}}},
        {6, {{Line(13.5f, 0.8f, 3, 0)}, {}}}}},
  };
  return table;
}

Json Gold() { return Rgba(1, 0.8f, 0.15f); }

void AddCoin(Node& part, Vector3 at, float yaw, int number) {
  Node& coin = part.Child("Coin" + std::to_string(number)).At(at + Vector3{0, CoinHeight, 0})
                   .Rotated(Vector3{0, yaw, 0});
  Comp& collider = coin.Add("SphereCollider").Set("_isTrigger", true).Set("_radius", 0.5f);
  Comp& collectable = coin.Add("Coin").Set("_collider", collider.Ref());
  // The pick-up animator spins and bobs the child named Gem; the disc stands on its edge below it.
  Node& spinner = coin.Child("Spinner");
  spinner.Add("Animator").Set("_controller", PickupAnimatorPath);
  Node& disc = spinner.Child("Gem").Child("Disc").Rotated(Vector3{90, 0, 0});
  disc.Add("MeshRenderer")
      .Set("_shape", {{"kind", "cylinder"}, {"radius", 0.32f}, {"height", 0.08f}, {"segments", 12}})
      .Set("_materials", Json::array({{{"color", Gold()}, {"unlit", true}}}));
  AddCollectFeedback(coin, collectable, spinner, CoinClipPath, Gold());
}

/// A red and white road barrier across part of a lane.
Comp& AddBarrier(Node& part, Vector3 at, float yaw, int number) {
  Node& barrier = part.Child("Obstacle" + std::to_string(number)).At(at + Vector3{0, BarrierSize.y * 0.5f, 0})
                      .Rotated(Vector3{0, yaw, 0});
  barrier.Add("BoxCollider").Set("_size", V3(BarrierSize));
  const Vector3 s = BarrierSize;
  AddBox(barrier.Child("Board").At({0, s.y * 0.25f, 0}), {s.x, s.y * 0.5f, s.z}, Rgba(0.9f, 0.15f, 0.12f));
  AddBox(barrier.Child("Stripe").At({0, s.y * 0.25f, 0}), {s.x * 0.3f, s.y * 0.5f, s.z + 0.02f}, Rgba(1, 1, 1));
  for (float side : {-1.0f, 1.0f})
    AddBox(barrier.Child(side < 0 ? "LegL" : "LegR").At({side * (s.x * 0.5f - 0.1f), -s.y * 0.25f, 0}),
           {0.12f, s.y * 0.5f, 0.12f}, Rgba(0.3f, 0.3f, 0.32f));
  return barrier.Add("Obstacle").Set("_damage", ObstacleDamage);
}

/// A green pad on the road: crossing it disarms `obstacle`.
void AddZone(Node& part, Vector3 at, float yaw, int number, Comp& obstacle) {
  Node& zone = part.Child("ObstacleZone" + std::to_string(number)).At(at).Rotated(Vector3{0, yaw, 0});
  zone.Add("BoxCollider").Set("_isTrigger", true).Set("_center", V3({0, 0.75f, 0})).Set("_size", V3({1.6f, 1.5f, 1.6f}));
  zone.Add("ObstacleZone").Set("_obstacle", obstacle.Ref());
  zone.Child("Pad").At({0, 0.02f, 0}).Add("MeshRenderer")
      .Set("_shape", {{"kind", "box"}, {"size", V3({1.4f, 0.03f, 1.4f})}})
      .Set("_materials", Json::array({{{"color", Rgba(0.3f, 1, 0.5f, 0.7f)}, {"unlit", true}, {"transparent", true}}}));
}

Vector3 Sideways(const PiecePoint& at, float x) {
  const float r = at.yaw * engine::Mathf::Deg2Rad;
  return at.p + Vector3{std::cos(r), 0, -std::sin(r)} * x;
}

}  // namespace

void AddCollectFeedback(Node& item, Comp& collectable, Node& visible, const char* clip, const Json& color) {
  const engine::Color c{color[0].get<float>(), color[1].get<float>(), color[2].get<float>(), 1};
  const Json light = Rgba(std::min(1.0f, c.r + 0.3f), std::min(1.0f, c.g + 0.3f), std::min(1.0f, c.b + 0.3f));
  Comp& burst = item.Add("ParticleSystem")
                    .Set("_duration", 0.2f)
                    .Set("_looping", false)
                    .Set("_playOnAwake", false)
                    .Set("_startLifetime", {{"min", 0.3f}, {"max", 0.5f}})
                    .Set("_startSpeed", {{"min", 1.5f}, {"max", 3.0f}})
                    .Set("_startSize", {{"min", 0.12f}, {"max", 0.22f}})
                    .Set("_startColor", {{"min", color}, {"max", light}})
                    .Set("_gravityModifier", 0.4f)
                    .Set("_simulationSpace", 1)
                    .Set("_maxParticles", 12)
                    .Set("_rateOverTime", 0.0f)
                    .Set("_bursts", Json::array({{{"time", 0.0f}, {"count", 12}, {"cycles", 1}, {"interval", 0.01f}}}))
                    .Set("_shape", {{"type", 0}, {"radius", 0.3f}});
  Comp& sound = item.Add("AudioSource").Set("_clip", clip).Set("_playOnAwake", false).Set("_volume", 0.6f);
  collectable.Set("_object", visible.Ref())
      .Set("_particle", burst.Ref())
      .Set("_audioSource", sound.Ref())
      .Set("_isVibrate", true);
}

namespace {

/// Throws when a thing `half` (across, along) in size at (`along`, `x`) on the piece overlaps a prop.
void CheckClear(const std::vector<PropPlacement>& props, float along, float x, engine::Vector2 half,
                const std::string& what) {
  for (const PropPlacement& p : props) {
    const Vector3 s = PropSize(p.kind);
    if (std::fabs(x - p.x) < s.x * 0.5f + half.x && std::fabs(along - p.at) < s.z * 0.5f + half.y)
      throw std::runtime_error(what + " at " + std::to_string(along) + " m, x " + std::to_string(x) +
                               " stands inside a prop at " + std::to_string(p.at) + " m, x " + std::to_string(p.x));
  }
}

}  // namespace

void AddCoinsAndObstacles(Node& part, const std::string& road, int pieceNumber, const PieceFrame& frame,
                          const std::vector<PropPlacement>& props, int& counter) {
  const auto& table = Table();
  PieceItems items;
  if (const auto r = table.find(road); r != table.end()) {
    const auto p = r->second.find(pieceNumber);
    if (p == r->second.end()) return;
    items = p->second;
  } else {
    items = PlannedRoadItems(road, pieceNumber);
  }
  for (const CoinRun& run : items.coins)
    for (int i = 0; i < run.count; ++i) {
      const float t = run.count > 1 ? static_cast<float>(i) / static_cast<float>(run.count - 1) : 0.0f;
      const float eased = 0.5f - 0.5f * std::cos(t * engine::Mathf::PI);
      const float along = run.at + run.step * static_cast<float>(i), x = run.x0 + (run.x1 - run.x0) * eased;
      const PiecePoint at = frame(along);
      CheckClear(props, along, x, {0.32f, 0.32f}, road + " piece " + std::to_string(pieceNumber) + ": a coin");
      AddCoin(part, Sideways(at, x), at.yaw, ++counter);
    }
  for (const ObstacleSpot& spot : items.obstacles) {
    CheckClear(props, spot.at, spot.x, {BarrierSize.x * 0.5f, BarrierSize.z * 0.5f},
               road + " piece " + std::to_string(pieceNumber) + ": a barrier");
    const PiecePoint at = frame(spot.at);
    const int number = ++counter;
    Comp& obstacle = AddBarrier(part, Sideways(at, spot.x), at.yaw, number);
    if (spot.zoneBefore > 0) {
      const PiecePoint padAt = frame(spot.at - spot.zoneBefore);
      AddZone(part, Sideways(padAt, spot.x), padAt.yaw, number, obstacle);
    }
  }
}

}  // namespace contentgen
