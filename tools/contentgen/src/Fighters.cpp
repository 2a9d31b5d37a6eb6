#include "Fighters.h"
#include "Levels.h"

#include "Animators.h"
#include "Fight.h"
#include "Feedback.h"
#include "Figure.h"

#include <string>
#include <vector>

namespace contentgen {
namespace {

struct ShapeLook {
  const char* name;
  float scale;  ///< of the model; the footprint box follows it
  FigureLook figure;
  bool wings = false;
};

// The footprint of a unit figure, feet on the ground.
constexpr engine::Vector3 FootprintSize{0.9f, 1.3f, 1.2f};

struct MonsterDesc {
  const char* name;
  const char* id;  ///< permanent: unlocks and selection are stored by it
  int levelType;   ///< LevelType: 0 ground, 1 air
  std::vector<ShapeLook> shapes;
  std::vector<float> stageSizes;
};

/// Returns the Shape component; the shape object is inactive unless it is the first.
Comp& AddShape(Node& root, const ShapeLook& look, bool first, Comp& increaser, Comp& coins, Comp& glorm) {
  Node& shape = root.Child(look.name);
  if (!first) shape.Inactive();
  const float s = look.scale;
  shape.Add("BoxCollider")
      .Set("_center", V3({0, FootprintSize.y * 0.5f * s, 0}))
      .Set("_size", V3(FootprintSize * s));
  shape.Add("ShapeCollider").Set("_increaser", increaser.Ref()).Set("_moneyCollector", coins.Ref());
  Node& model = shape.Child("Model").Scaled({s, s, s});
  model.Add("Animator").Set("_controller", GlormAnimatorPath);
  model.Add("CharacterAnimator").Set("_character", glorm.Ref());
  Comp& runAudio = model.Add("RunAudio").Set("_step", "sounds/Footstep").Set("_audioSource", AddStepSource(model).Ref());
  Node& body = BuildFigure(model, look.figure);
  if (look.wings) {
    AddRoundedBox(body.Child("WingL").At({-0.75f, 0.25f, -0.15f}).Rotated(engine::Vector3{0, 0, 20}),
                  {0.8f, 0.06f, 0.5f}, 0.03f, look.figure.accent);
    AddRoundedBox(body.Child("WingR").At({0.75f, 0.25f, -0.15f}).Rotated(engine::Vector3{0, 0, -20}),
                  {0.8f, 0.06f, 0.5f}, 0.03f, look.figure.accent);
  }
  // On the crown of the head, inside the body so the hat bobs and scales with it: the
  // blob's face is on its round body, the brutes carry a head above theirs.
  Node& hat = body.Child("HatPoint").At(look.figure.build == Build::Blob ? engine::Vector3{0, 0.4f, 0.02f}
                                                                          : engine::Vector3{0, 0.88f, 0.12f});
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
  // Upright and level in free movement too: a push turns or lifts nothing.
  root.Add("Rigidbody").Set("_isKinematic", true).Set("_useGravity", false).Set("_mass", 5).Set("_constraints", 0x3A);
  // The body capsule is for free movement only; the movement switcher turns it on.
  root.Add("CapsuleCollider").Disabled().Set("_direction", 2).Set("_radius", 0.45f).Set("_height", 1.2f);
  root.Add("GlormCollider").Disabled();
  root.Add("GlormAnimation").Set("_fallHeightAtStun", 0.6f).Set("_fallDuration", 0.5f);
  // The arena: its power counter (the player's, in white) and the meeting with rivals.
  root.Add("IOSize").Set("_isPlayer", true);
  root.Add("IOAttack");
  AddFighterFeedback(root, FootprintSize.y, 1);
  AddReincarnationFeedback(root);

  std::vector<Comp*> shapes;
  for (size_t i = 0; i < desc.shapes.size(); ++i) shapes.push_back(&AddShape(root, desc.shapes[i], i == 0, increaser, coins, glorm));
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

void WriteFighters(ContentWriter& out) {
  MonsterDesc ground{"Rex", "5f0c6a1e-8d2b-4b7a-9e31-2c4d7a9b10e1", 0, {}, {}};
  // Each shape is a bigger build in a louder colour, so a growth step reads from the camera;
  // the monster's size already scales it up to three times, so the models grow only a little.
  ground.shapes = {{"Hatchling", 1.0f,
                    Look(Build::Blob, Rgba(0.45f, 0.88f, 0.3f), Rgba(0.32f, 0.7f, 0.22f), Rgba(1, 1, 1),
                         Rgba(0.85f, 1, 0.6f), 0, false, 0.2f)},
                   {"Stomper", 1.1f,
                    Look(Build::Brute, Rgba(0.2f, 0.6f, 1), Rgba(0.12f, 0.42f, 0.85f), Rgba(1, 0.9f, 0.3f),
                         Rgba(0.7f, 0.88f, 1), 0, true, 0.5f)},
                   {"Titan", 1.2f,
                    Look(Build::Giant, Rgba(1, 0.42f, 0.2f), Rgba(0.85f, 0.28f, 0.12f), Rgba(1, 0.88f, 0.2f),
                         Rgba(1, 0.78f, 0.5f), 5, true, 0.6f)}};
  ground.stageSizes = {GroundStageSizes[0], GroundStageSizes[1], GroundStageSizes[2]};
  WriteMonster(out, GroundGlormPath, ground);

  MonsterDesc air{"Flit", "b3e9d2c4-71a5-4f08-8c6e-9d1f2a3b4c5d", 1, {}, {}};
  ShapeLook small{"Flutter", 1.0f,
                  Look(Build::Blob, Rgba(1, 0.5f, 0.75f), Rgba(0.9f, 0.35f, 0.6f), Rgba(1, 1, 0.8f), Rgba(1, 0.8f, 0.9f),
                       0, false, 0.2f),
                  true};
  ShapeLook large{"Skyrider", 1.15f,
                  Look(Build::Brute, Rgba(0.25f, 0.85f, 0.85f), Rgba(0.15f, 0.65f, 0.7f), Rgba(1, 0.6f, 0.2f),
                       Rgba(0.75f, 1, 0.95f), 3, true, 0.5f),
                  true};
  air.shapes = {small, large};
  air.stageSizes = {GlormMinSize, 1.6f};
  WriteMonster(out, AirGlormPath, air);

  // Earned by wins (the win screen's progress), never bought at random.
  MonsterDesc spiker{"Spiker", "9a7d3e52-0c41-4b86-a2f9-6e1b5c8d7f30", 0, {}, {}};
  spiker.shapes = {{"Spikelet", 1.0f,
                    Look(Build::Blob, Rgba(0.95f, 0.8f, 0.2f), Rgba(0.85f, 0.6f, 0.1f), Rgba(0.45f, 0.25f, 0.1f),
                         Rgba(1, 0.95f, 0.7f), 3, false, 0.2f)},
                   {"Bristler", 1.1f,
                    Look(Build::Brute, Rgba(0.6f, 0.35f, 0.9f), Rgba(0.45f, 0.22f, 0.75f), Rgba(1, 0.9f, 0.3f),
                         Rgba(0.85f, 0.75f, 1), 4, true, 0.5f)},
                   {"Colossus", 1.2f,
                    Look(Build::Giant, Rgba(0.2f, 0.75f, 0.5f), Rgba(0.12f, 0.55f, 0.35f), Rgba(1, 0.5f, 0.3f),
                         Rgba(0.7f, 1, 0.85f), 6, true, 0.6f)}};
  spiker.stageSizes = {GroundStageSizes[0], GroundStageSizes[1], GroundStageSizes[2]};
  WriteMonster(out, EarnedGroundGlormPath, spiker);

  MonsterDesc glider{"Glider", "4f1b8c07-d3e2-4a65-9b70-2e8a6c1d5f94", 1, {}, {}};
  glider.shapes = {{"Wisp", 1.0f,
                    Look(Build::Blob, Rgba(0.6f, 0.9f, 1), Rgba(0.4f, 0.75f, 0.95f), Rgba(1, 1, 1), Rgba(0.85f, 0.97f, 1),
                         0, false, 0.2f),
                    true},
                   {"Stormwing", 1.15f,
                    Look(Build::Brute, Rgba(0.95f, 0.45f, 0.25f), Rgba(0.8f, 0.3f, 0.15f), Rgba(1, 0.9f, 0.4f),
                         Rgba(1, 0.8f, 0.65f), 2, true, 0.5f),
                    true}};
  glider.stageSizes = {GlormMinSize, 1.6f};
  WriteMonster(out, EarnedAirGlormPath, glider);

  WriteBoss(out, {BossPath, 3.0f, 120, 8});
  WriteLaterLevelBosses(out);
}

}  // namespace contentgen
