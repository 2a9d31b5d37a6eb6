#include "Feedback.h"

#include "AnimatorDesc.h"

#include <string>

namespace contentgen {
namespace {

using engine::Vector3;

Json Range(float min, float max) { return {{"min", min}, {"max", max}}; }

/// A sound heard the same everywhere: the camera follows the monster, so the moments that
/// matter are always near it.
Comp& AddSound(Node& node, const char* clip, float volume, bool playOnAwake = false) {
  return node.Add("AudioSource").Set("_clip", clip).Set("_volume", volume).Set("_playOnAwake", playOnAwake);
}

/// A burst and its playable; returns the playable for a reference field.
Comp& AddPlayableBurst(Node& node, const BurstLook& look) {
  AddBurst(node, look);
  return node.Add("ParticlePlayable");
}

Comp& AddPlayableSound(Node& node, const char* clip, float volume) {
  AddSound(node, clip, volume);
  return node.Add("AudioPlayable");
}

/// One fighter's bar: a dark glass plate (like the other interface plates, readable over
/// sky and road alike) with the name on top and a bar whose fill shows the health, the
/// health as a number on the bar. Anchored at the canvas centre; the world anchor moves it.
void AddHealthBar(Node& canvas, const char* name, Comp& container, Json fillColor, Vector3 overHead) {
  Node& bar = canvas.Child(name);
  bar.Add("RectTransform").Set("_anchorMin", V2({0.5f, 0.5f})).Set("_anchorMax", V2({0.5f, 0.5f}))
      .Set("_pivot", V2({0.5f, 0})).Set("_sizeDelta", V2({230, 84}));
  bar.Add("WorldAnchor").Set("_localOffset", V3(overHead));
  bar.Add("UIImage").Set("_sprite", "ui/sprites/panel").Set("_type", 1).Set("_color", Rgba(0.1f, 0.12f, 0.25f, 0.6f))
      .Set("_raycastTarget", false);

  Node& label = bar.Child("Name");
  label.Add("RectTransform").Set("_anchorMin", V2({0, 1})).Set("_anchorMax", V2({1, 1})).Set("_pivot", V2({0.5f, 1}))
      .Set("_anchoredPosition", V2({0, -4})).Set("_sizeDelta", V2({-16, 38}));
  Comp& nameText = label.Add("Text").Set("_fontSize", 30).Set("_alignment", 4).Set("_bold", true)
                       .Set("_bestFit", true).Set("_minSize", 16).Set("_maxSize", 30)
                       .Set("_color", Rgba(1, 1, 1)).Set("_raycastTarget", false);

  Node& frame = bar.Child("Frame");
  frame.Add("RectTransform").Set("_anchorMin", V2({0, 0})).Set("_anchorMax", V2({1, 0})).Set("_pivot", V2({0.5f, 0}))
      .Set("_anchoredPosition", V2({0, 10})).Set("_sizeDelta", V2({-20, 30}));
  frame.Add("UIImage").Set("_color", Rgba(0.05f, 0.06f, 0.12f, 0.9f)).Set("_raycastTarget", false);
  Node& fill = frame.Child("Fill");
  fill.Add("RectTransform").Set("_anchorMin", V2({0, 0})).Set("_anchorMax", V2({1, 1}))
      .Set("_sizeDelta", V2({-6, -6}));
  Comp& fillImage = fill.Add("UIImage").Set("_type", 2).Set("_fillMethod", 0).Set("_fillOrigin", 3)
                        .Set("_color", std::move(fillColor)).Set("_raycastTarget", false);
  Node& number = frame.Child("Health");
  number.Add("RectTransform").Set("_anchorMin", V2({0, 0})).Set("_anchorMax", V2({1, 1}));
  Comp& healthText = number.Add("Text").Set("_fontSize", 22).Set("_alignment", 4).Set("_bold", true)
                         .Set("_color", Rgba(1, 1, 1)).Set("_raycastTarget", false);

  Comp& shake = bar.Add("Animator").Set("_controller", HealthBarAnimatorPath);
  bar.Add("CharacterHealthView")
      .Set("_characterContainer", container.Ref())
      .Set("_fillDuration", 0.3f)
      .Set("_name", nameText.Ref())
      .Set("_health", healthText.Ref())
      .Set("_healthProgress", fillImage.Ref())
      .Set("_animator", shake.Ref());
}

/// The bar jolts sideways on a hit and settles back where its layout put it.
void WriteHealthBarAnimator(ContentWriter& out) {
  using namespace anim;
  Json rest = Clip("Rest", 0.5f, true, {Curve("Frame", "localPosition.x", {{0, 0}, {0.5f, 0}})});
  Json shake = Clip("Shake", 0.3f, false,
                    {Curve("Frame", "localPosition.x", {{0, 0}, {0.05f, 9}, {0.12f, -8}, {0.2f, 5}, {0.3f, 0}})});
  Json base = Layer("Base", "Rest", {State("Rest", "Rest"), State("Shake", "Shake", {After("Rest", 1.0f, 0)})},
                    {To("Shake", {If("Shake")}, 0)});
  out.Asset(HealthBarAnimatorPath, "AnimatorControllerAsset",
            Controller("HealthBar", {Param("Shake", "Trigger")}, {rest, shake}, {base}));
}

}  // namespace

/// A one-off burst: every particle at once, in all directions, shrinking and fading out;
/// left in the world where it was born, so a moving fighter does not drag it along.
Comp& AddBurst(Node& node, const BurstLook& b) {
  return node.Add("ParticleSystem")
      .Set("_duration", 0.2f)
      .Set("_looping", false)
      .Set("_playOnAwake", b.playOnAwake)
      .Set("_stopAction", b.destroyWhenDone ? 2 : 0)
      .Set("_startLifetime", Range(b.lifetimeMin, b.lifetimeMax))
      .Set("_startSpeed", Range(b.speedMin, b.speedMax))
      .Set("_startSize", Range(b.sizeMin, b.sizeMax))
      .Set("_startColor", {{"min", b.colorMin}, {"max", b.colorMax}})
      .Set("_gravityModifier", b.gravity)
      .Set("_sizeOverLifetime", Json::array({{{"time", 0}, {"value", 1}}, {{"time", 1}, {"value", 0.2f}}}))
      .Set("_colorOverLifetime", Json::array({{{"time", 0}, {"color", Rgba(1, 1, 1, 1)}},
                                              {{"time", 0.6f}, {"color", Rgba(1, 1, 1, 0.9f)}},
                                              {{"time", 1}, {"color", Rgba(1, 1, 1, 0)}}}))
      .Set("_simulationSpace", 1)
      .Set("_maxParticles", b.count)
      .Set("_rateOverTime", 0)
      .Set("_bursts", Json::array({{{"time", 0}, {"count", b.count}, {"cycles", 1}, {"interval", 0.01f}}}))
      .Set("_shape", {{"type", 1}, {"radius", b.radius}, {"randomizeDirection", 0}})
      .Set("_blend", b.glow ? 1 : 0);
}


void WriteEffectTemplates(ContentWriter& out) {
  WriteHealthBarAnimator(out);
  Doc doc;
  Node& root = doc.Root("ReincarnationBurst");
  AddPlayableBurst(root, {.count = 40, .lifetimeMin = 0.5f, .lifetimeMax = 0.8f, .speedMin = 3, .speedMax = 7,
                          .sizeMin = 0.35f, .sizeMax = 0.6f, .colorMin = Rgba(1, 0.95f, 0.5f),
                          .colorMax = Rgba(0.6f, 1, 0.7f), .radius = 1.0f, .gravity = 0.2f, .destroyWhenDone = true});
  // Sounds as it appears; removed with the burst, which outlasts the whoosh.
  AddSound(root, "sounds/Whoosh", 0.9f, true);
  out.Template(ReincarnationBurstPath, doc);
}

void AddFighterFeedback(Node& root, float height, float front) {
  const BurstLook attack{.count = 18, .sizeMin = 0.5f, .sizeMax = 0.8f, .colorMin = Rgba(1, 1, 0.8f),
                         .colorMax = Rgba(1, 0.8f, 0.3f), .glow = true};
  // Out in front, where the blow goes: from the camera behind the monster a burst at its
  // chest would be hidden by its own back.
  const Vector3 blow{0, height * 0.6f, front * (height * 0.4f + 1.0f)};
  Comp& attackFx = AddPlayableBurst(root.Child("AttackFx").At(blow), attack);

  const BurstLook finish{.count = 40, .lifetimeMax = 0.7f, .speedMin = 5, .speedMax = 10, .sizeMin = 0.5f,
                         .sizeMax = 0.9f, .colorMin = Rgba(1, 0.55f, 0.15f), .colorMax = Rgba(1, 0.9f, 0.3f),
                         .glow = true};
  Comp& finishFx = AddPlayableBurst(root.Child("FinishFx").At(blow), finish);

  // Stars that drift up and away over the stunned head.
  const BurstLook stun{.count = 10, .lifetimeMin = 0.9f, .lifetimeMax = 1.3f, .speedMin = 0.8f, .speedMax = 1.6f,
                       .colorMin = Rgba(1, 0.95f, 0.3f), .colorMax = Rgba(1, 1, 0.8f), .radius = 0.5f,
                       .gravity = -0.05f};
  Comp& stunFx = AddPlayableBurst(root.Child("StunFx").At({0, height * 1.05f, 0}), stun);

  Comp& punch = AddPlayableSound(root.Child("Voice"), "sounds/Punch", 0.9f);
  root.Add("CharacterEffects")
      .Set("_attackParticle", attackFx.Ref())
      .Set("_finishAttackParticle", finishFx.Ref())
      .Set("_stunParticle", stunFx.Ref());
  root.Add("CharacterAudio").Set("_audioSource", punch.Ref());
}

void AddReincarnationFeedback(Node& root) {
  root.Add("ReincarnationEffects").Set("_turnOnEffectsMode", 0).Set("_particleTemplate", ReincarnationBurstPath);
}

Comp& AddStepSource(Node& model) { return AddSound(model, "sounds/Footstep", 0.5f); }

void AddTrailParticles(Node& trail) {
  trail.Add("ParticleSystem")
      .Set("_duration", 1.0f)
      .Set("_looping", true)
      .Set("_playOnAwake", true)
      .Set("_startLifetime", Range(0.4f, 0.7f))
      .Set("_startSpeed", Range(0.2f, 0.6f))
      .Set("_startSize", Range(0.3f, 0.5f))
      .Set("_startColor", {{"min", Rgba(0.85f, 0.8f, 0.7f, 0.7f)}, {"max", Rgba(1, 1, 1, 0.7f)}})
      .Set("_sizeOverLifetime", Json::array({{{"time", 0}, {"value", 1}}, {{"time", 1}, {"value", 0}}}))
      .Set("_simulationSpace", 1)
      .Set("_maxParticles", 16)
      .Set("_rateOverTime", 18)
      .Set("_shape", {{"type", 1}, {"radius", 0.3f}, {"randomizeDirection", 1}});
}

void AddHealthBars(Doc& doc, Comp& glormContainer, Comp* bossContainer) {
  Node& bars = doc.Root("HealthBars");
  bars.Add("RectTransform");
  bars.Add("Canvas");
  bars.Add("CanvasScaler").Set("_referenceResolution", V2({720, 1280})).Set("_matchWidthOrHeight", 0.5f);
  bars.Add("CanvasGroup").Set("_blocksRaycasts", false);
  bars.Add("ShowOnFightStart");
  // Just over the head: the monster's scale carries its offset as it grows.
  AddHealthBar(bars, "GlormBar", glormContainer, Rgba(0.35f, 0.9f, 0.3f), {0, 1.6f, 0});
  if (bossContainer) AddHealthBar(bars, "BossBar", *bossContainer, Rgba(0.95f, 0.25f, 0.25f), {0, 5.0f, 0});
}

}  // namespace contentgen
