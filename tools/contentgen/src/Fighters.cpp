#include "Fighters.h"
#include "Levels.h"

#include "Animators.h"
#include "Fight.h"
#include "Feedback.h"
#include "Figure.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace contentgen {
namespace {

struct ShapeLook {
  const char* name;
  float scale;  ///< of the model; the footprint box follows it
  FigureLook figure;
};

/// Flying monsters hover this far (times the shape's scale) above the footprint they smash with.
constexpr float HoverHeight = 0.45f;

// The footprint of a unit figure, feet on the ground.
constexpr engine::Vector3 FootprintSize{0.9f, 1.3f, 1.2f};

struct MonsterDesc {
  const char* name;
  const char* id;  ///< permanent: unlocks and selection are stored by it
  int levelType;   ///< LevelType: 0 ground, 1 air
  const char* path;
  bool earned;     ///< won by winning levels, never bought at random
  std::vector<ShapeLook> shapes;
  std::vector<float> stageSizes;
};

/// Returns the Shape component; the shape object is inactive unless it is the first.
Comp& AddShape(Node& root, const ShapeLook& look, bool first, bool air, Comp& increaser, Comp& coins, Comp& glorm) {
  Node& shape = root.Child(look.name);
  if (!first) shape.Inactive();
  const float s = look.scale;
  shape.Add("BoxCollider")
      .Set("_center", V3({0, FootprintSize.y * 0.5f * s, 0}))
      .Set("_size", V3(FootprintSize * s));
  shape.Add("ShapeCollider").Set("_increaser", increaser.Ref()).Set("_moneyCollector", coins.Ref());
  Node& model = shape.Child("Model").Scaled({s, s, s});
  if (air) model.At({0, HoverHeight * s, 0});
  model.Add("Animator").Set("_controller", air ? GlormAirAnimatorPath : GlormAnimatorPath);
  model.Add("CharacterAnimator").Set("_character", glorm.Ref());
  Comp& runAudio = model.Add("RunAudio").Set("_step", "sounds/Footstep").Set("_audioSource", AddStepSource(model).Ref());
  const FigureParts parts = BuildFigure(model, look.figure);
  // On the crown of the head, inside the body so the hat bobs and scales with it.
  Node& hat = parts.body->Child("HatPoint").At(parts.crown);
  Node& trail = shape.Child("Trail").At({0, 0.05f, -0.6f * s}).Inactive();
  AddTrailParticles(trail);
  return shape.Add("Shape")
      .Set("_characterAnimator", model.Ref())
      .Set("_hatPoint", hat.Ref())
      .Set("_trail", trail.Ref())
      .Set("_runAudio", runAudio.Ref())
      .Set("_skinnedMesh", model.Ref());
}

void WriteMonster(ContentWriter& out, const std::string& path, const MonsterDesc& desc) {
  Doc doc;
  Node& root = doc.Root(desc.name);
  Comp& glorm = root.Add("Glorm")
                    .Set("_name", desc.name)
                    .Set("_maxHealth", 100)
                    .Set("_damage", 20)
                    .Set("_levelType", desc.levelType)
                    .Set("_id", desc.id);
  root.Add("Size").Set("_minValue", GlormMinSize).Set("_maxValue", GlormMaxSize);
  Comp& increaser = root.Add("Increaser");
  // The level's set-up hands it the level's money when the monster is spawned.
  Comp& coins = root.Add("MoneyCollector");
  root.Add("IncreaseEffects").Set("_offsetSize", 0.15f).Set("_offsetSizeDuration", 0.1f);
  Comp& reincarnator = root.Add("Reincarnator").Set("_reincarnationTime", 0.6f);
  // Moved by the road mover as a kinematic body; free movement makes it dynamic.
  root.Add("Rigidbody").Set("_isKinematic", true).Set("_useGravity", false).Set("_mass", 5);
  // The body capsule is for free movement only; the movement switcher turns it on.
  root.Add("CapsuleCollider").Disabled().Set("_direction", 2).Set("_radius", 0.45f).Set("_height", 1.2f);
  root.Add("GlormCollider").Disabled();
  root.Add("GlormAnimation").Set("_fallHeightAtStun", 0.6f).Set("_fallDuration", 0.5f);
  AddFighterFeedback(root, FootprintSize.y, 1);
  AddReincarnationFeedback(root);

  std::vector<Comp*> shapes;
  for (size_t i = 0; i < desc.shapes.size(); ++i)
    shapes.push_back(&AddShape(root, desc.shapes[i], i == 0, desc.levelType == 1, increaser, coins, glorm));
  Json stages = Json::array();
  Json all = Json::array();
  for (size_t i = 0; i < shapes.size(); ++i) {
    all.push_back(shapes[i]->Ref());
    stages.push_back({{"Shape", shapes[i]->Ref()}, {"RequiredSize", desc.stageSizes[i]}});
  }
  reincarnator.Set("_reincarnationStages", stages);
  // Every shape knows all of them, to hide the whole monster at a teleport.
  for (Comp* s : shapes) s->Set("_shapes", all);
  // The selected hat sits on every shape, so it stays on through each reincarnation.
  root.Add("GlormHatSwitcher").Set("_shapes", all);
  out.Template(path, doc);
}

FigureLook Look(Build build, Json body, Json limbs, Json accent, Json belly, int spikes, bool horns, float armLength) {
  FigureLook l;
  l.build = build;
  l.body = std::move(body);
  l.limbs = std::move(limbs);
  l.accent = std::move(accent);
  l.belly = std::move(belly);
  l.spikes = spikes;
  l.horns = horns;
  l.armLength = armLength;
  return l;
}


/// A figure's colours from its skin and its accent: darker limbs, a lighter belly.
FigureLook Skin(Build build, engine::Color body, engine::Color accent) {
  FigureLook l;
  l.build = build;
  l.body = Rgba(body.r, body.g, body.b);
  l.limbs = Rgba(body.r * 0.75f, body.g * 0.75f, body.b * 0.75f);
  l.accent = Rgba(accent.r, accent.g, accent.b);
  l.belly = Rgba(body.r + (1 - body.r) * 0.55f, body.g + (1 - body.g) * 0.55f, body.b + (1 - body.b) * 0.55f);
  return l;
}

/// Chained changes to a figure, so each shape of the roster reads as one line of traits.
struct Traits {
  FigureLook l;
  Traits& Arms(float length) { l.armLength = length; return *this; }
  Traits& Horned(Horns kind) { l.horns = true; l.hornKind = kind; return *this; }
  Traits& Eyes(int n, bool stalks = false) { l.eyes = n; l.eyeStalks = stalks; return *this; }
  Traits& Eared(Ears e) { l.ears = e; return *this; }
  Traits& Tailed(Tail t) { l.tail = t; return *this; }
  Traits& Ridge(Back b, int n) { l.back = b; l.spikes = n; return *this; }
  Traits& Winged(Wings w) { l.wings = w; return *this; }
  Traits& Mouthed(Mouth m) { l.mouth = m; return *this; }
  Traits& Clawed() { l.claws = true; return *this; }
  operator FigureLook() const { return l; }
};

Traits T(Build build, engine::Color body, engine::Color accent) { return {Skin(build, body, accent)}; }

std::vector<float> GroundStages() { return {GroundStageSizes[0], GroundStageSizes[1], GroundStageSizes[2]}; }
std::vector<float> AirStages() { return {GlormMinSize, 1.6f}; }

/// Every monster, ground ones first, each kind in the shop's display order. The first of
/// each kind is every player's from the start; the earned ones come from the win screen.
const std::vector<MonsterDesc>& Monsters() {
  static const std::vector<MonsterDesc> all = [] {
    using engine::Color;
    std::vector<MonsterDesc> v;
    auto ground = [&](const char* name, const char* id, const char* path, bool earned, std::vector<ShapeLook> shapes) {
      v.push_back({name, id, 0, path, earned, std::move(shapes), GroundStages()});
    };
    auto air = [&](const char* name, const char* id, const char* path, bool earned, std::vector<ShapeLook> shapes) {
      v.push_back({name, id, 1, path, earned, std::move(shapes), AirStages()});
    };
    // Each shape is a bigger build in a louder colour, so a growth step reads from the camera;
    // the monster's size already scales it up to three times, so the models grow only a little.
    ground("Rex", "5f0c6a1e-8d2b-4b7a-9e31-2c4d7a9b10e1", GroundGlormPath, false,
           {{"Hatchling", 1.0f,
             Look(Build::Blob, Rgba(0.45f, 0.88f, 0.3f), Rgba(0.32f, 0.7f, 0.22f), Rgba(1, 1, 1), Rgba(0.85f, 1, 0.6f), 0,
                  false, 0.2f)},
            {"Stomper", 1.1f,
             Look(Build::Brute, Rgba(0.2f, 0.6f, 1), Rgba(0.12f, 0.42f, 0.85f), Rgba(1, 0.9f, 0.3f), Rgba(0.7f, 0.88f, 1), 0,
                  true, 0.5f)},
            {"Titan", 1.2f,
             Look(Build::Giant, Rgba(1, 0.42f, 0.2f), Rgba(0.85f, 0.28f, 0.12f), Rgba(1, 0.88f, 0.2f), Rgba(1, 0.78f, 0.5f),
                  5, true, 0.6f)}});
    ground("Spiker", "9a7d3e52-0c41-4b86-a2f9-6e1b5c8d7f30", EarnedGroundGlormPath, true,
           {{"Spikelet", 1.0f,
             Look(Build::Blob, Rgba(0.95f, 0.8f, 0.2f), Rgba(0.85f, 0.6f, 0.1f), Rgba(0.45f, 0.25f, 0.1f),
                  Rgba(1, 0.95f, 0.7f), 3, false, 0.2f)},
            {"Bristler", 1.1f,
             Look(Build::Brute, Rgba(0.6f, 0.35f, 0.9f), Rgba(0.45f, 0.22f, 0.75f), Rgba(1, 0.9f, 0.3f),
                  Rgba(0.85f, 0.75f, 1), 4, true, 0.5f)},
            {"Colossus", 1.2f,
             Look(Build::Giant, Rgba(0.2f, 0.75f, 0.5f), Rgba(0.12f, 0.55f, 0.35f), Rgba(1, 0.5f, 0.3f),
                  Rgba(0.7f, 1, 0.85f), 6, true, 0.6f)}});
    const Color purple{0.62f, 0.35f, 0.85f, 1}, gold{1, 0.85f, 0.3f, 1};
    ground("Cyclo", "ed23064e-dd06-467b-8831-412887f62769", "templates/Glorms/Cyclo", false,
           {{"Peeper", 1.0f, T(Build::Egg, purple, gold).Eyes(1).Arms(0.25f)},
            {"Gazer", 1.1f, T(Build::Egg, {0.75f, 0.3f, 0.8f, 1}, gold).Eyes(1).Horned(Horns::Single).Clawed().Arms(0.35f)},
            {"Overseer", 1.2f,
             T(Build::Golem, {0.5f, 0.25f, 0.75f, 1}, gold).Eyes(1).Horned(Horns::Single).Ridge(Back::Spikes, 3).Arms(0.55f)}});
    const Color stone{0.6f, 0.6f, 0.63f, 1}, crystal{0.35f, 0.9f, 1, 1};
    ground("Rocky", "59a8208f-3ad9-4b0a-b337-fce78aafc4e5", "templates/Glorms/Rocky", false,
           {{"Pebble", 1.0f, T(Build::Golem, stone, crystal).Arms(0.3f)},
            {"Boulder", 1.1f, T(Build::Golem, {0.55f, 0.52f, 0.5f, 1}, crystal).Ridge(Back::Spikes, 3).Arms(0.45f)},
            {"Mountain", 1.2f,
             T(Build::Golem, {0.48f, 0.45f, 0.52f, 1}, crystal).Ridge(Back::Spikes, 5).Horned(Horns::Cones).Arms(0.6f)}});
    const Color frog{0.55f, 0.8f, 0.2f, 1}, orange{1, 0.55f, 0.2f, 1};
    ground("Croaker", "7b3b20a5-5f5f-4df9-8035-a41c68aae001", "templates/Glorms/Croaker", false,
           {{"Tadpole", 1.0f, T(Build::Squat, frog, orange).Arms(0.2f)},
            {"Bullfrog", 1.1f, T(Build::Squat, {0.35f, 0.7f, 0.3f, 1}, orange).Ridge(Back::Spikes, 3).Arms(0.3f)},
            {"Toadzilla", 1.2f,
             T(Build::Squat, {0.3f, 0.55f, 0.25f, 1}, orange).Ridge(Back::Spikes, 4).Mouthed(Mouth::Tusks).Horned(Horns::Curled).Arms(0.35f)}});
    const Color rhino{0.5f, 0.58f, 0.7f, 1}, ivory{0.95f, 0.92f, 0.8f, 1};
    ground("Charger", "672f3c18-24f7-4309-9109-eb9af409c045", "templates/Glorms/Charger", false,
           {{"Calf", 1.0f, T(Build::Beast, rhino, ivory).Horned(Horns::Single).Arms(0.45f)},
            {"Rammer", 1.1f, T(Build::Beast, rhino, ivory).Horned(Horns::Single).Eared(Ears::Round).Ridge(Back::Plates, 3).Arms(0.45f)},
            {"Juggernaut", 1.2f,
             T(Build::Beast, {0.42f, 0.48f, 0.6f, 1}, ivory).Horned(Horns::Single).Eared(Ears::Round).Ridge(Back::Plates, 4)
                 .Tailed(Tail::Club).Arms(0.45f)}});
    const Color amber{0.95f, 0.6f, 0.2f, 1}, teal{0.2f, 0.55f, 0.6f, 1};
    ground("Stego", "d9804237-165a-4a9e-853d-1bcc20278c2e", "templates/Glorms/Stego", false,
           {{"Platelet", 1.0f, T(Build::Beast, amber, teal).Ridge(Back::Plates, 4).Arms(0.45f)},
            {"Ridgeback", 1.1f, T(Build::Beast, amber, teal).Ridge(Back::Plates, 5).Tailed(Tail::Spiked).Arms(0.45f)},
            {"Thunderback", 1.2f,
             T(Build::Beast, {0.9f, 0.45f, 0.15f, 1}, teal).Ridge(Back::Plates, 6).Tailed(Tail::Club).Clawed().Arms(0.45f)}});
    const Color turtle{0.55f, 0.78f, 0.45f, 1}, bark{0.55f, 0.35f, 0.2f, 1};
    ground("Shellback", "fa577c57-d66d-432e-9132-90a2a1f0558d", "templates/Glorms/Shellback", false,
           {{"Hatchshell", 1.0f, T(Build::Squat, turtle, bark).Ridge(Back::Shell, 0).Mouthed(Mouth::Beak).Arms(0.2f)},
            {"Snapper", 1.1f, T(Build::Beast, turtle, bark).Ridge(Back::Shell, 0).Mouthed(Mouth::Beak).Tailed(Tail::Long).Arms(0.45f)},
            {"Fortress", 1.2f,
             T(Build::Beast, {0.45f, 0.65f, 0.35f, 1}, bark).Ridge(Back::Shell, 0).Mouthed(Mouth::Beak).Tailed(Tail::Spiked)
                 .Horned(Horns::Cones).Arms(0.45f)}});
    const Color wool{0.96f, 0.9f, 0.74f, 1}, horn{0.55f, 0.4f, 0.3f, 1};
    ground("Ramble", "1425ac97-8dbc-433e-b1f1-a940c25ea92b", "templates/Glorms/Ramble", false,
           {{"Lamb", 1.0f, T(Build::Blob, wool, horn).Horned(Horns::Curled).Eared(Ears::Floppy).Arms(0.2f)},
            {"Ram", 1.1f, T(Build::Brute, wool, horn).Horned(Horns::Curled).Eared(Ears::Floppy).Arms(0.45f)},
            {"Battering", 1.2f, T(Build::Giant, {0.9f, 0.82f, 0.62f, 1}, horn).Horned(Horns::Curled).Eared(Ears::Round)
                                    .Tailed(Tail::Long).Arms(0.6f)}});
    const Color lime{0.55f, 0.95f, 0.45f, 1}, magenta{0.85f, 0.3f, 0.9f, 1};
    ground("Zorp", "0dd7af16-6d54-4ab2-832f-05f0a0cc92fe", "templates/Glorms/Zorp", false,
           {{"Zorplet", 1.0f, T(Build::Egg, lime, magenta).Eyes(3, true).Horned(Horns::Antennae).Arms(0.25f)},
            {"Zorpling", 1.1f, T(Build::Egg, {0.4f, 0.9f, 0.6f, 1}, magenta).Eyes(3, true).Horned(Horns::Antennae).Clawed().Arms(0.4f)},
            {"Zorpzilla", 1.2f, T(Build::Brute, {0.35f, 0.85f, 0.55f, 1}, magenta).Eyes(3, true).Horned(Horns::Antennae)
                                    .Clawed().Ridge(Back::Spikes, 3).Arms(0.55f)}});
    const Color moose{0.6f, 0.4f, 0.25f, 1}, antler{0.95f, 0.88f, 0.7f, 1};
    ground("Moss", "3734a04f-1d3a-44ed-a280-bdd914e99985", "templates/Glorms/Moss", false,
           {{"Fawn", 1.0f, T(Build::Beast, {0.72f, 0.5f, 0.3f, 1}, antler).Horned(Horns::Antlers).Eared(Ears::Pointy).Arms(0.45f)},
            {"Stag", 1.1f, T(Build::Beast, moose, antler).Horned(Horns::Antlers).Eared(Ears::Floppy).Arms(0.45f)},
            {"Elkwood", 1.2f, T(Build::Giant, {0.5f, 0.32f, 0.2f, 1}, antler).Horned(Horns::Antlers).Eared(Ears::Floppy)
                                  .Ridge(Back::Spikes, 2).Arms(0.6f)}});
    const Color troll{0.3f, 0.7f, 0.65f, 1}, tusk{0.98f, 0.94f, 0.82f, 1};
    ground("Grunk", "c925ccc5-3404-49e6-956f-2b112b58f60e", "templates/Glorms/Grunk", false,
           {{"Grunt", 1.0f, T(Build::Brute, troll, tusk).Mouthed(Mouth::Tusks).Eared(Ears::Pointy).Arms(0.35f)},
            {"Brawler", 1.1f, T(Build::Giant, troll, tusk).Mouthed(Mouth::Tusks).Eared(Ears::Pointy).Ridge(Back::Spikes, 2).Arms(0.6f)},
            {"Warlord", 1.2f, T(Build::Golem, {0.25f, 0.6f, 0.55f, 1}, tusk).Mouthed(Mouth::Tusks).Eared(Ears::Pointy)
                                  .Ridge(Back::Spikes, 4).Clawed().Arms(0.65f)}});

    air("Flit", "b3e9d2c4-71a5-4f08-8c6e-9d1f2a3b4c5d", AirGlormPath, false,
        {{"Flutter", 1.0f,
          Traits{Look(Build::Blob, Rgba(1, 0.5f, 0.75f), Rgba(0.9f, 0.35f, 0.6f), Rgba(1, 1, 0.8f), Rgba(1, 0.8f, 0.9f), 0,
                      false, 0.2f)}.Winged(Wings::Plain)},
         {"Skyrider", 1.15f,
          Traits{Look(Build::Brute, Rgba(0.25f, 0.85f, 0.85f), Rgba(0.15f, 0.65f, 0.7f), Rgba(1, 0.6f, 0.2f),
                      Rgba(0.75f, 1, 0.95f), 3, true, 0.5f)}.Winged(Wings::Plain)}});
    air("Glider", "4f1b8c07-d3e2-4a65-9b70-2e8a6c1d5f94", EarnedAirGlormPath, true,
        {{"Wisp", 1.0f,
          Traits{Look(Build::Blob, Rgba(0.6f, 0.9f, 1), Rgba(0.4f, 0.75f, 0.95f), Rgba(1, 1, 1), Rgba(0.85f, 0.97f, 1), 0,
                      false, 0.2f)}.Winged(Wings::Feather)},
         {"Stormwing", 1.15f,
          Traits{Look(Build::Brute, Rgba(0.95f, 0.45f, 0.25f), Rgba(0.8f, 0.3f, 0.15f), Rgba(1, 0.9f, 0.4f),
                      Rgba(1, 0.8f, 0.65f), 2, true, 0.5f)}.Winged(Wings::Feather)}});
    const Color bat{0.38f, 0.27f, 0.5f, 1}, fang{0.95f, 0.75f, 0.3f, 1};
    air("Batsy", "e33f65d8-5b29-49c3-be98-331059a50043", "templates/Glorms/Batsy", false,
        {{"Squeak", 1.0f, T(Build::Egg, bat, fang).Winged(Wings::Bat).Eared(Ears::Pointy).Mouthed(Mouth::Fangs).Arms(0.2f)},
         {"Nightfang", 1.15f, T(Build::Brute, {0.3f, 0.2f, 0.42f, 1}, fang).Winged(Wings::Bat).Eared(Ears::Pointy)
                                  .Mouthed(Mouth::Fangs).Horned(Horns::Curled).Arms(0.4f)}});
    const Color drake{0.85f, 0.22f, 0.2f, 1}, flame{1, 0.8f, 0.2f, 1};
    air("Drako", "fc52fdc9-c354-4066-9367-dee6b4a4efea", "templates/Glorms/Drako", false,
        {{"Ember", 1.0f, T(Build::Beast, drake, flame).Winged(Wings::Bat).Horned(Horns::Cones).Tailed(Tail::Spiked).Arms(0.4f)},
         {"Inferno", 1.15f, T(Build::Beast, {0.7f, 0.12f, 0.18f, 1}, flame).Winged(Wings::Bat).Horned(Horns::Cones)
                                .Ridge(Back::Plates, 4).Tailed(Tail::Spiked).Clawed().Arms(0.45f)}});
    const Color bee{1, 0.8f, 0.15f, 1}, ink{0.15f, 0.12f, 0.1f, 1};
    air("Buzzer", "68896aa9-39c0-440e-8e10-1c751c29deff", "templates/Glorms/Buzzer", false,
        {{"Bumble", 1.0f, T(Build::Egg, bee, ink).Winged(Wings::Insect).Horned(Horns::Antennae).Arms(0.2f)},
         {"Stinger", 1.15f, T(Build::Blob, {1, 0.7f, 0.1f, 1}, ink).Winged(Wings::Insect).Horned(Horns::Antennae).Eyes(3)
                                .Tailed(Tail::Spiked).Arms(0.3f)}});
    const Color owl{0.6f, 0.45f, 0.3f, 1}, beak{1, 0.7f, 0.2f, 1};
    air("Hooter", "eccc681c-8247-4dc7-a76d-55b74321ef62", "templates/Glorms/Hooter", false,
        {{"Owlet", 1.0f, T(Build::Blob, owl, beak).Winged(Wings::Feather).Mouthed(Mouth::Beak).Eared(Ears::Pointy).Arms(0.15f)},
         {"Nightowl", 1.15f, T(Build::Egg, {0.45f, 0.35f, 0.3f, 1}, beak).Winged(Wings::Feather).Mouthed(Mouth::Beak)
                                 .Eared(Ears::Pointy).Clawed().Arms(0.25f)}});
    return v;
  }();
  return all;
}
}  // namespace

void WriteBoss(ContentWriter& out, const BossDesc& desc) {
  Doc doc;
  Node& root = doc.Root("Brute");
  // The stunned boss sinks in proportion to its build.
  const float fallHeight = 0.8f * (desc.scale / 3.0f);
  Comp& character =
      root.Add("Boss").Set("_name", "Brute").Set("_maxHealth", desc.maxHealth).Set("_damage", desc.damage);
  root.Add("BossAnimation").Set("_fallHeightAtStun", fallHeight).Set("_fallDuration", 0.6f);
  // The boss faces the road it waits at the end of.
  Node& model = root.Child("Model").Rotated(engine::Vector3{0, 180, 0}).Scaled({desc.scale, desc.scale, desc.scale});
  model.Add("Animator").Set("_controller", BossAnimatorPath);
  model.Add("CharacterAnimator").Set("_character", character.Ref());
  // Purple: no monster shape wears it, so the fight reads at a glance.
  BuildFigure(model, Look(Build::Brute, Rgba(0.55f, 0.25f, 0.75f), Rgba(0.42f, 0.18f, 0.6f), Rgba(1, 0.82f, 0.2f),
                          Rgba(0.8f, 0.65f, 0.95f), 2, true, 0.6f));
  // On the model, so the ragdoll that replaces it does not start inside it.
  model.Add("BoxCollider").Set("_center", V3({0, 0.5f, 0})).Set("_size", V3({2.0f / 3, 1.0f, 2.0f / 3}));
  AddBossFightParts(root, model, fallHeight, desc.scale / 3.0f);
  AddFighterFeedback(root, desc.scale, -1);
  out.Template(desc.path, doc);
}

const std::vector<MonsterProduct>& MonsterProducts() {
  static const std::vector<MonsterProduct> products = [] {
    std::vector<MonsterProduct> v;
    for (const MonsterDesc& d : Monsters()) v.push_back({d.name, d.path, d.levelType, d.earned});
    return v;
  }();
  return products;
}

std::string ProductIconPath(const std::string& kind, const std::string& name) { return "ui/products/" + kind + "/" + name; }

void WriteFighters(ContentWriter& out) {
  // Unlocks and selections are stored by id: two monsters sharing one would share a purchase.
  std::set<std::string> ids;
  for (const MonsterDesc& d : Monsters())
    if (!ids.insert(d.id).second) throw std::runtime_error(std::string(d.name) + ": the monster id " + d.id + " is taken");
  for (const MonsterDesc& d : Monsters()) WriteMonster(out, d.path, d);
  WriteBoss(out, {BossPath, 3.0f, 120, 8});
  WriteLaterLevelBosses(out);
}

}  // namespace contentgen
