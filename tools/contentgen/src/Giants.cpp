#include "Giants.h"

#include "AnimatorDesc.h"
#include "Figure.h"


namespace contentgen {

using engine::Vector3;
using namespace anim;

namespace {

/// A giant model is about 1.6 m at scale 1: these stand over the street's buildings.
constexpr float GiantScale = 7.0f;
/// Half the distance between the two fighters: arm's length for a blow.
constexpr float HalfGap = 4.5f;

FigureLook GiantLook(Json body, Json limbs, Json accent, Json belly, int spikes, bool horns) {
  FigureLook l;
  l.build = Build::Giant;
  l.body = std::move(body);
  l.limbs = std::move(limbs);
  l.accent = std::move(accent);
  l.belly = std::move(belly);
  l.spikes = spikes;
  l.horns = horns;
  l.armLength = 0.7f;
  return l;
}

const std::vector<FigureLook>& LeftLooks() {
  static const std::vector<FigureLook> looks = {
      GiantLook(Rgba(0.35f, 0.6f, 0.3f), Rgba(0.28f, 0.5f, 0.25f), Rgba(0.95f, 0.9f, 0.6f), Rgba(0.7f, 0.85f, 0.5f), 4, false),
      GiantLook(Rgba(0.55f, 0.45f, 0.35f), Rgba(0.45f, 0.36f, 0.28f), Rgba(0.9f, 0.85f, 0.8f), Rgba(0.8f, 0.7f, 0.55f), 3, true),
      GiantLook(Rgba(0.3f, 0.55f, 0.6f), Rgba(0.22f, 0.45f, 0.5f), Rgba(1, 0.75f, 0.3f), Rgba(0.65f, 0.85f, 0.85f), 5, false)};
  return looks;
}

const std::vector<FigureLook>& RightLooks() {
  static const std::vector<FigureLook> looks = {
      GiantLook(Rgba(0.6f, 0.3f, 0.6f), Rgba(0.5f, 0.22f, 0.5f), Rgba(1, 0.85f, 0.3f), Rgba(0.85f, 0.65f, 0.9f), 3, true),
      GiantLook(Rgba(0.75f, 0.35f, 0.3f), Rgba(0.62f, 0.27f, 0.24f), Rgba(0.95f, 0.95f, 0.85f), Rgba(0.95f, 0.7f, 0.6f), 4, true)};
  return looks;
}

/// One side's models, all inactive, facing the other side; returns their Gigant references.
Json AddSide(Node& battle, const char* side, float x, float yaw, const std::vector<FigureLook>& looks) {
  Json refs = Json::array();
  for (size_t i = 0; i < looks.size(); ++i) {
    Node& giant = battle.Child(std::string(side) + std::to_string(i + 1))
                      .At({x, 0, 0})
                      .Rotated(Vector3{0, yaw, 0})
                      .Scaled(Vector3::one() * GiantScale)
                      .Inactive();
    Comp& gigant = giant.Add("Gigant");
    Node& model = giant.Child("Model");
    model.Add("Animator").Set("_controller", GiantAnimatorPath);
    model.Add("GigantAnimation");
    BuildFigure(model, looks[i]);
    refs.push_back(gigant.Ref());
  }
  return refs;
}

}  // namespace

void WriteGiantAnimator(ContentWriter& out) {
  Json idle = Clip("Idle", 2.0f, true, {Curve("Body", "localEulerAngles.x", {{0, 0}, {1, 4}, {2, 0}})});
  // The wind-up, then the blow with the arm out; the other giant flinches at 0.55 s.
  Json punch = Clip("Punch", 1.3f, false,
                    {Curve("Body/ArmR", "localEulerAngles.x", {{0, 0}, {0.35f, -60}, {0.55f, -100}, {0.8f, -90}, {1.3f, 0}}),
                     Curve("Body", "localEulerAngles.y", {{0, 0}, {0.35f, -20}, {0.55f, 15}, {1.3f, 0}}),
                     Curve("Body", "localEulerAngles.x", {{0, 0}, {0.55f, 12}, {1.3f, 0}})},
                    {Event(0.15f, "StartAttack"), Event(0.55f, "Attack")});
  Json hit = Clip("Hit", 0.7f, false,
                  {Curve("Body", "localEulerAngles.x", {{0, 0}, {0.15f, -18}, {0.7f, 0}}),
                   Curve("Body/ArmL", "localEulerAngles.z", {{0, 0}, {0.15f, 30}, {0.7f, 0}})});
  Json base = Layer("Base", "Idle",
                    {State("Idle", "Idle", {To("Punch", {If("Attack")}, 0.1f)}),
                     State("Punch", "Punch", {After("Idle")}), State("Hit", "Hit", {After("Idle")})},
                    {To("Hit", {If("Hit")}, 0.05f)});
  out.Asset(GiantAnimatorPath, "AnimatorControllerAsset",
            Controller("Giant", {Param("Attack", "Bool"), Param("Hit", "Trigger")}, {idle, punch, hit}, {base}));
}

bool HasGiants(game::Stage stage) {
  return stage == game::Stage::Level1 || stage == game::Stage::Level3 || stage == game::Stage::Level5;
}

void AddGiants(Doc& doc) {
  // Beyond the city square and the multiplier bands (the launched boss comes to rest before
  // z = 37), in front of the skyline: straight ahead of the road's last stretch and behind
  // the boss in the fight, where the cameras ride high enough to show them whole.
  Node& battle = doc.Root("Giants").At({0, 0, 41});
  Json left = AddSide(battle, "Left", -HalfGap, 90, LeftLooks());
  Json right = AddSide(battle, "Right", HalfGap, -90, RightLooks());
  battle.Add("GigantBattler").Set("_leftGigants", left).Set("_rightGigants", right);
}

}  // namespace contentgen
