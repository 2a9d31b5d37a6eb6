/*
 * Builds four animator controllers as JSON assets: the monster's in a walking and a flying form,
 * the boss's, and the pick-up's. Small functions describe clips as keyed curves on named child
 * nodes, and the writers join those clips to states and transitions under one layer. Punch, power
 * punch and hit clips are shared by monster and boss, so a timing change there alters both. States
 * refer to clips by name, so a state's clip must also be in the list handed to Controller.
 */
#include "Animators.h"

#include "AnimatorDesc.h"

namespace contentgen {

using namespace anim;

namespace {

// Both controllers play the fighter's parameters; the monster adds its own three.
std::vector<Json> FighterParameters() {
  return {Param("Attack", "Trigger"), Param("PowerAttack", "Trigger"), Param("Hit", "Trigger"),
          Param("Health", "Int"), Param("IsFinishAttack", "Bool")};
}

// First and last keys are equal, so the loop closes without a jump. 0.6 is the body's rest height,
// which the other clips that move the body start from or return to.
Json IdleClip() { return Clip("Idle", 1.2f, true, {Curve("Body", "localPosition.y", {{0, 0.6f}, {0.6f, 0.63f}, {1.2f, 0.6f}})}); }

Json PunchClip() {
  // The blow lands when the arm is out; the wind-up event comes first.
  return Clip("Punch", 0.5f, false,
              {Curve("Body/ArmR", "localEulerAngles.x", {{0, 0}, {0.15f, -100}, {0.3f, -90}, {0.5f, 0}})},
              {Event(0.05f, "StartAttack"), Event(0.2f, "Attack")});
}

Json PowerPunchClip() {
  return Clip("PowerPunch", 0.8f, false,
              {Curve("Body/ArmL", "localEulerAngles.x", {{0, 0}, {0.3f, -120}, {0.5f, -110}, {0.8f, 0}}),
               Curve("Body/ArmR", "localEulerAngles.x", {{0, 0}, {0.3f, -120}, {0.5f, -110}, {0.8f, 0}}),
               Curve("Body", "localEulerAngles.x", {{0, 0}, {0.3f, 15}, {0.8f, 0}})},
              {Event(0.1f, "StartAttack"), Event(0.4f, "Attack")});
}

// The body tips back 20 degrees within 0.1 s and is upright again at the end, ready for Idle.
Json HitClip() { return Clip("Hit", 0.3f, false, {Curve("Body", "localEulerAngles.x", {{0, 0}, {0.1f, -20}, {0.3f, 0}})}); }

/// The monster's controller; `air` beats the wings (Body/WingL, Body/WingR) where a walker
/// swings its legs, and lets the legs dangle.
void WriteGlorm(ContentWriter& out, bool air) {
  std::vector<Json> params = FighterParameters();
  params.push_back(Param("IsMoving", "Bool"));
  params.push_back(Param("IsBonus", "Bool"));
  params.push_back(Param("Revive", "Trigger"));
  // A beat starts with the wings raised (a left wing's tip rises as its z turns negative),
  // so a flyer at rest, as the shop's icon shows it, holds them up.
  auto flap = [](float period, float lift) {
    // The right wing mirrors the left by sign, and lift scales the angles. flap(0.6, 0.7) takes
    // the left wing from -24.5 to 17.5 degrees at 0.3 s and back.
    return std::vector<Json>{
        Curve("Body/WingL", "localEulerAngles.z", {{0, -35 * lift}, {period * 0.5f, 25 * lift}, {period, -35 * lift}}),
        Curve("Body/WingR", "localEulerAngles.z", {{0, 35 * lift}, {period * 0.5f, -25 * lift}, {period, 35 * lift}})};
  };
  Json idle = IdleClip();
  Json run;
  if (air) {
    // The body is highest at 0.3 s, just when the wings are lowest, so the downstroke seems to
    // lift it.
    std::vector<Json> hover = flap(0.6f, 0.7f);
    hover.push_back(Curve("Body", "localPosition.y", {{0, 0.6f}, {0.3f, 0.66f}, {0.6f, 0.6f}}));
    idle = Clip("Idle", 0.6f, true, hover);
    std::vector<Json> fly = flap(0.3f, 1.0f);
    // Two equal keys hold a leg at a fixed angle through the loop; 20 and 25 differ so the legs do
    // not hang in parallel.
    fly.push_back(Curve("LegL", "localEulerAngles.x", {{0, 20}, {0.3f, 20}}));
    fly.push_back(Curve("LegR", "localEulerAngles.x", {{0, 25}, {0.3f, 25}}));
    fly.push_back(Curve("Body", "localPosition.y", {{0, 0.6f}, {0.15f, 0.68f}, {0.3f, 0.6f}}));
    fly.push_back(Curve("Body", "localEulerAngles.x", {{0, 12}, {0.3f, 12}}));
    run = Clip("Run", 0.3f, true, fly);
  } else {
    // Arms swing against the leg on their side. The body peaks at 0.125 and 0.375, halfway between
    // the leg extremes, and OnStep fires at those moments.
    run = Clip("Run", 0.5f, true,
               {Curve("LegL", "localEulerAngles.x", {{0, 35}, {0.25f, -35}, {0.5f, 35}}),
                Curve("LegR", "localEulerAngles.x", {{0, -35}, {0.25f, 35}, {0.5f, -35}}),
                Curve("Body/ArmL", "localEulerAngles.x", {{0, -30}, {0.25f, 30}, {0.5f, -30}}),
                Curve("Body/ArmR", "localEulerAngles.x", {{0, 30}, {0.25f, -30}, {0.5f, 30}}),
                Curve("Body", "localPosition.y", {{0, 0.6f}, {0.125f, 0.66f}, {0.25f, 0.6f}, {0.375f, 0.66f}, {0.5f, 0.6f}})},
               {Event(0.125f, "OnStep"), Event(0.375f, "OnStep")});
  }
  Json bonus = Clip("Bonus", 1.0f, true,
                    {Curve("Body", "localEulerAngles.y", {{0, 0}, {0.25f, 25}, {0.75f, -25}, {1, 0}}),
                     Curve("Body/ArmL", "localEulerAngles.x", {{0, -150}, {0.5f, -170}, {1, -150}}),
                     Curve("Body/ArmR", "localEulerAngles.x", {{0, -170}, {0.5f, -150}, {1, -170}})});
  // Rises from half the rest height to 0.6, where both forms of Idle begin.
  Json revive = Clip("Revive", 0.6f, false, {Curve("Body", "localPosition.y", {{0, 0.3f}, {0.6f, 0.6f}})});
  // One-shot states go back to Idle, and from there on to Run if IsMoving is still set. Bonus has
  // no transition of its own, so clearing IsBonus does not end it.
  Json base = Layer("Base", "Idle",
                    {State("Idle", "Idle", {To("Run", {If("IsMoving")}), To("Bonus", {If("IsBonus")})}),
                     State("Run", "Run", {To("Idle", {IfNot("IsMoving")}), To("Bonus", {If("IsBonus")})}),
                     State("Punch", "Punch", {After("Idle")}), State("PowerPunch", "PowerPunch", {After("Idle")}),
                     State("Hit", "Hit", {After("Idle")}), State("Bonus", "Bonus"),
                     State("Revive", "Revive", {After("Idle")})},
                    {To("Punch", {If("Attack")}, 0.05f), To("PowerPunch", {If("PowerAttack")}, 0.05f),
                     To("Hit", {If("Hit")}, 0.05f), To("Revive", {If("Revive")}, 0.05f)});
  out.Asset(air ? GlormAirAnimatorPath : GlormAnimatorPath, "AnimatorControllerAsset",
            Controller(air ? "GlormAir" : "Glorm", params, {idle, run, PunchClip(), PowerPunchClip(), HitClip(), bonus, revive},
                       {base}));
}

// The boss hears when the monster gets up again.
std::vector<Json> BossParameters() {
  std::vector<Json> params = FighterParameters();
  params.push_back(Param("EnemyRevived", "Trigger"));
  return params;
}

void WriteBoss(ContentWriter& out) {
  // The fall does not loop, and the state returns to Idle once Health is above 0. Health is an
  // integer, so "less than 1" and "greater than 0" can't both hold and the two transitions don't
  // chase each other.
  Json stun = Clip("Stun", 0.6f, false,
                   {Curve("Body", "localEulerAngles.x", {{0, 0}, {0.6f, -80}}),
                    Curve("Body", "localPosition.y", {{0, 0.6f}, {0.6f, 0.35f}})});
  // A flinch never cuts a punch short: the boss's blows land however fast the monster taps
  // (the hit waits until the punch is over).
  Json base = Layer("Base", "Idle",
                    {State("Idle", "Idle", {To("Hit", {If("Hit")}, 0.05f)}), State("Punch", "Punch", {After("Idle")}),
                     State("PowerPunch", "PowerPunch", {After("Idle")}), State("Hit", "Hit", {After("Idle")}),
                     State("Stun", "Stun", {To("Idle", {{{"mode", "Greater"}, {"parameter", "Health"}, {"threshold", 0}}})})},
                    {To("Punch", {If("Attack")}, 0.05f), To("PowerPunch", {If("PowerAttack")}, 0.05f),
                     To("Stun", {{{"mode", "Less"}, {"parameter", "Health"}, {"threshold", 1}}}, 0.1f)});
  out.Asset(BossAnimatorPath, "AnimatorControllerAsset",
            Controller("Boss", BossParameters(), {IdleClip(), PunchClip(), PowerPunchClip(), HitClip(), stun}, {base}));
}

void WritePickup(ContentWriter& out) {
  // A full turn of 360 degrees ends facing as it began, and the bob returns to 0, so the loop has
  // no seam.
  Json spin = Clip("Spin", 1.6f, true,
                   {Curve("Gem", "localPosition.y", {{0, 0}, {0.8f, 0.22f}, {1.6f, 0}}),
                    Curve("Gem", "localEulerAngles.y", {{0, 0}, {1.6f, 360}})});
  out.Asset(PickupAnimatorPath, "AnimatorControllerAsset",
            Controller("Pickup", {}, {spin}, {Layer("Base", "Spin", {State("Spin", "Spin")})}));
}

}  // namespace

void WriteAnimators(ContentWriter& out) {
  // Walker and flyer come from one function, so a new state or parameter reaches both.
  WriteGlorm(out, false);
  WriteGlorm(out, true);
  WriteBoss(out);
  WritePickup(out);
}

}  // namespace contentgen
