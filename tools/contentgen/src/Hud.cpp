/*
 * Builds HUD, menu and button pieces as node trees and writes the two animator controllers that
 * the level cells and the rewarded button name by path. The usual course is to lay children into
 * the caller's node, then add a controlling component that is told of its parts through Ref(), so
 * the parts have to exist first. References to nodes and components are held while more siblings
 * are added, so the tree must not move them. Later siblings lie over earlier ones, which makes the
 * order of Child calls part of the look.
 */
#include "Hud.h"

#include "AnimatorDesc.h"
#include "UiDesc.h"

#include <engine/math/Vector.h>

namespace contentgen {
namespace {

using engine::Vector2;


// The text shrinks to fit its box, down to half of size (integer division: 38 gives 19). It takes
// no raycasts, so a caption lying on a button leaves the touch to the button.
Comp& Label(Node& n, const std::string& text, int size, Json color = Rgba(1, 1, 1)) {
  return n.Add("Text")
      .Set("_text", text)
      .Set("_fontSize", size)
      .Set("_alignment", 4)
      .Set("_bold", true)
      .Set("_bestFit", true)
      .Set("_minSize", size / 2)
      .Set("_maxSize", size)
      .Set("_color", std::move(color))
      .Set("_raycastTarget", false);
}

// A bounds pair for the particle settings; _startColor uses the same min and max keys with colours
// instead of numbers.
Json Range(float min, float max) { return {{"min", min}, {"max", max}}; }

}  // namespace

void WriteHudAnimators(ContentWriter& out) {
  using namespace anim;
  // The current level's cell breathes; the others stand still.
  Json still = Clip("Still", 1, true, {Curve("", "localScale.x", {{0, 1}, {1, 1}}), Curve("", "localScale.y", {{0, 1}, {1, 1}})});
  // The first and last keys are equal and the last sits at the clip's length, 0.9, so the loop
  // closes without a jump. Change the length and the last key together.
  Json bob = Clip("Bob", 0.9f, true,
                  {Curve("", "localScale.x", {{0, 1.05f}, {0.45f, 1.2f}, {0.9f, 1.05f}}),
                   Curve("", "localScale.y", {{0, 1.05f}, {0.45f, 1.2f}, {0.9f, 1.05f}})});
  // Move is a Bool, so a cell stays in Bob for as long as it is set and goes back when it is
  // cleared. States, clips and parameters are tied by name: a rename must be made in every place.
  out.Asset(LevelCellAnimatorPath, "AnimatorControllerAsset",
            Controller("LevelCell", {Param("Move", "Bool")}, {still, bob},
                       {Layer("Base", "Still", {State("Still", "Still", {To("Bob", {If("Move")}, 0.2f)}),
                                                State("Bob", "Bob", {To("Still", {IfNot("Move")}, 0.2f)})})}));
  // A video is ready: the button beckons; none is: it rests.
  Json rest = Clip("Rest", 1, true, {Curve("", "localScale.x", {{0, 1}, {1, 1}}), Curve("", "localScale.y", {{0, 1}, {1, 1}})});
  // Starts and ends at scale 1, the scale Rest holds, so the loop closes smoothly and the button
  // swells by 8 percent halfway through.
  Json beckon = Clip("Beckon", 1.0f, true,
                     {Curve("", "localScale.x", {{0, 1}, {0.5f, 1.08f}, {1, 1}}),
                      Curve("", "localScale.y", {{0, 1}, {0.5f, 1.08f}, {1, 1}})});
  // The transitions belong to the layer and the two states have none of their own, so a trigger is
  // not bound to a source state. Trigger names are matched as text; the spelling in Param and If
  // must stay the same.
  out.Asset(ButtonWithAdAnimatorPath, "AnimatorControllerAsset",
            Controller("ButtonWithAd", {Param("Click", "Trigger"), Param("Defult", "Trigger")}, {rest, beckon},
                       {Layer("Base", "Rest", {State("Rest", "Rest"), State("Beckon", "Beckon")},
                              {To("Beckon", {If("Click")}, 0.1f), To("Rest", {If("Defult")}, 0.1f)})}));
}

Comp& AddGrowthBar(Node& slot, Comp& glormContainer, float top) {
  Node& bar = slot.Child("GrowthBar");
  // The pivot is the bar's top edge and y grows upwards, so -top puts that edge exactly top units
  // below the slot's.
  Rect(bar, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, {470, 64});
  Node& back = bar.Child("Back");
  // Stretched across the bar less 56 units: 470 - 56 = 414 wide, starting 28 in from each end. The
  // badges reach 32 in, so they cover the track's ends by 4 units.
  Rect(back, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-56, 34});
  Image(back, "ui/sprites/progress_back", Glass(0.75f)).Set("_type", 1);
  Node& fillNode = back.Child("Fill");
  Stretch(fillNode, {5, 5});
  Comp& fill = Image(fillNode, "ui/sprites/progress_fill", Rgba(0.55f, 0.95f, 0.3f))
                   .Set("_type", 2).Set("_fillMethod", 0).Set("_fillOrigin", 3).Set("_fillAmount", 0.0f);
  // Stage badges at both ends: the number on its own coloured disc, hidden together.
  auto badge = [&](const char* name, float x, Json color) -> Comp& {
    Node& n = bar.Child(name);
    // x serves as both anchors: 0 centres the disc on the bar's left end, 1 on its right end, with
    // half of its 64 units outside the bar.
    Rect(n, {x, 0.5f}, {x, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    Image(n, "ui/sprites/button_round", std::move(color));
    return Label(n, "1", 36);
  };
  Comp& left = badge("Current", 0, Rgba(0.3f, 0.75f, 0.25f));
  Comp& right = badge("Next", 1, Rgba(0.55f, 0.4f, 0.95f));
  right.Set("_text", "2");
  Node& center = bar.Child("Max");
  Stretch(center);
  Comp& max = Label(center, "MAX SIZE!", 30, Rgba(1, 0.92f, 0.35f));
  // The component goes on the slot, outside the bar it is given as its panel, so it does not
  // depend on the bar being active.
  return slot.Add("IncreaseProgressView")
      .Set("_glormContainer", glormContainer.Ref())
      .Set("_fillDuration", 0.25f)
      .Set("_panel", bar.Ref())
      .Set("_progress", fill.Ref())
      .Set("_leftText", left.Ref())
      .Set("_rightText", right.Ref())
      .Set("_centerText", max.Ref());
}

Comp& AddLevelStrip(Node& slot) {
  Node& strip = slot.Child("LevelStrip");
  Centred(strip, {0, 0}, {600, 116});
  Image(strip, "ui/sprites/panel", Glass()).Set("_type", 1);
  constexpr int Cells = 5;
  // Distance between cell centres. Five cells lie at -224, -112, 0, 112 and 224; with 84-unit
  // cells the outer edges are at 266, inside the panel's half width of 300.
  constexpr float Gap = 112;
  // A track behind the cells, so they read as one path of levels.
  Node& track = strip.Child("Track");
  // Four gaps, 448 units, so the track runs from the first cell's centre to the last one's and its
  // ends stay hidden under them.
  Centred(track, {0, 0}, {Gap * (Cells - 1), 10});
  Image(track, "ui/sprites/progress_back", Rgba(1, 1, 1, 0.35f)).Set("_type", 1);
  Json cells = Json::array();
  for (int i = 0; i < Cells; ++i) {
    Node& cell = strip.Child("Cell" + std::to_string(i + 1));
    // Counts from the middle cell: i = 0 gives (0 - 2) * 112 = -224. The division is by 2.0f so
    // that an even number of cells would be centred too.
    Centred(cell, {(static_cast<float>(i) - (Cells - 1) / 2.0f) * Gap, 0}, {84, 84});
    Image(cell, "ui/sprites/category_normal").Set("_preserveAspect", true);
    cell.Add("Animator").Set("_controller", LevelCellAnimatorPath);
    Node& number = cell.Child("Number").Inactive();
    Stretch(number, {8, 8});
    Comp& text = Label(number, std::to_string(i + 1), 38);
    Comp& c = cell.Add("CellLevels")
                  .Set("_numberLevelText", text.Ref())
                  .Set("_normalCategory", "ui/sprites/category_normal")
                  .Set("_bonusCategory", "ui/sprites/category_bonus")
                  .Set("_bossCategory", "ui/sprites/category_boss")
                  .Set("_ioCategory", "ui/sprites/category_io");
    // Pushed in the order of creation, so the counter's list runs from left to right.
    cells.push_back(c.Ref());
  }
  return slot.Add("LevelProgressCounter").Set("_cellLevels", cells).Set("_lockedColor", Rgba(0.5f, 0.52f, 0.6f, 0.9f));
}

void AddSettingsToggles(Node& slot, Comp& audioState, Comp& vibrationState) {
  auto toggle = [&](const char* name, float x, Comp& setting, const char* on, const char* off) {
    // The plate takes the suffix so that the icon under it can carry the plain setting name.
    Node& plate = slot.Child(std::string(name) + "Plate");
    Rect(plate, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {x, 0}, {64, 64});
    Image(plate, "ui/sprites/button_round", Glass(0.6f));
    Node& icon = plate.Child(name);
    Stretch(icon, {8, 8});
    // The image starts with the "on" sprite; the view below gets both sprites and the setting to
    // choose by.
    Comp& image = icon.Add("UIImage").Set("_sprite", on).Set("_preserveAspect", true);
    // Pressed and released stay white: the icon itself shows the state.
    icon.Add("Toggle").Set("_targetGraphic", image.Ref()).Set("_colors", {{"normal", Rgba(1, 1, 1)}, {"pressed", Rgba(0.8f, 0.8f, 0.8f)},
                                                                          {"disabled", Rgba(0.8f, 0.8f, 0.8f, 0.5f)}});
    icon.Add("SettingToggleView").Set("_setting", setting.Ref()).Set("_on", on).Set("_off", off);
  };
  toggle("Sound", 0, audioState, "ui/sprites/sound_on", "ui/sprites/sound_off");
  // 76 is the first plate's 64 units plus a gap of 12; the pair ends at 140, within the 150 the
  // header asks for.
  toggle("Vibration", 76, vibrationState, "ui/sprites/vibration_on", "ui/sprites/vibration_off");
}

Comp& AddGuide(Node& slot, const std::string& forceButtonRef, const std::string& coinButtonRef,
               const std::string& shopButtonRef) {
  Node& hand = slot.Child("Hand").Inactive();
  // The pivot lies on the picture's top edge, 30 percent from the left, so the hand hangs below
  // the point it marks, here 20 units under the centre. Scaling works about the pivot, so that
  // point stays put while the hand pulses.
  Rect(hand, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.3f, 1}, {0, -20}, {110, 110});
  Image(hand, "ui/sprites/hand").Set("_preserveAspect", true);
  hand.Add("Hand");
  hand.Add("PulsingAnimation").Set("_minSize", 0.9f).Set("_maxSize", 1.05f).Set("_duration", 0.5f);
  Comp& helper = slot.Add("Helper")
                     .Set("_hands", Json::array({hand.Ref()}))
                     .Set("_forceButton", forceButtonRef)
                     .Set("_coinButton", coinButtonRef);
  // A level scene without a shop button simply has no third step.
  if (!shopButtonRef.empty()) helper.Set("_buttonShop", shopButtonRef);
  return helper;
}

void AddLevelHud(Node& slot, Comp& glormContainer, Comp& moneyOnLevel, const std::string& counterRef) {
  Stretch(slot);
  // 72 clears the 64-unit row of plates with 8 to spare.
  AddGrowthBar(slot, glormContainer, 72);

  // Coins rise from about where the monster runs to the counter.
  Node& from = slot.Child("CoinSource");
  // A bare marker with no image: only its place matters. On the 720x1280 reference it is at (360,
  // 384) from the bottom left.
  Rect(from, {0.5f, 0.3f}, {0.5f, 0.3f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  Node& coin = slot.Child("FlyingCoin").Inactive();
  Centred(coin, {0, 0}, {44, 44});
  Comp& coinImage = Image(coin, "ui/sprites/coin").Set("_preserveAspect", true);
  Node& flight = slot.Child("CoinFlight");
  flight.Add("AddMoneyAnimation")
      .Set("_coinTemplate", coinImage.Ref())
      .Set("_from", from.Ref())
      .Set("_to", counterRef)
      .Set("_count", 1)
      .Set("_radius", 40.0f)
      .Set("_duration", 0.55f)
      .Set("_toPunchScale", 0.25f);
  flight.Add("CoinCollectAnimation").Set("_money", moneyOnLevel.Ref());

  // The arena's hint: shown when the arena opens, gone at the next touch.
  Node& hint = slot.Child("ArenaHint");
  Rect(hint, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 240}, {520, 110});
  // Only this child starts inactive. TutorView sits on its active parent, since a component on an
  // inactive node could not run to show it.
  Node& tutor = hint.Child("Tutor").Inactive();
  Stretch(tutor);
  Image(tutor, "ui/sprites/panel", Glass(0.6f)).Set("_type", 1);
  Node& tutorText = tutor.Child("Text");
  Stretch(tutorText, {16, 10});
  Label(tutorText, "Eat the smaller monsters!", 40);
  hint.Add("TutorView").Set("_tutor", tutor.Ref());

  // For testers: off in the shipped scene, switched on from the debug inspector.
  Node& fps = slot.Child("FrameRate").Inactive();
  Rect(fps, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {70, 40});
  Image(fps, "ui/sprites/panel", Glass(0.6f)).Set("_type", 1);
  Node& fpsText = fps.Child("Value");
  Stretch(fpsText, {4, 2});
  Comp& fpsLabel = Label(fpsText, "00", 28);
  fps.Add("FpsCounter").Set("_frameRange", 60);
  // Lower bounds from the highest down, so 42 frames per second falls in the middle colour. The
  // last bound is 0, which leaves no rate without a colour.
  fps.Add("FpsView").Set("_averageLabel", fpsLabel.Ref())
      .Set("_fpsColors", Json::array({{{"Color", Rgba(0.4f, 1, 0.4f)}, {"MinFPS", 50}},
                                      {{"Color", Rgba(1, 0.9f, 0.3f)}, {"MinFPS", 30}},
                                      {{"Color", Rgba(1, 0.35f, 0.3f)}, {"MinFPS", 0}}}));
}

Comp& AddPayoutCoinFlight(Node& slot, const std::string& counterRef) {
  Node& from = slot.Child("PayoutSource");
  Centred(from, {0, 0}, {10, 10});
  Node& coin = slot.Child("PayoutCoin").Inactive();
  Centred(coin, {0, 0}, {56, 56});
  Comp& coinImage = Image(coin, "ui/sprites/coin").Set("_preserveAspect", true);
  return slot.Add("AddMoneyAnimation")
      .Set("_coinTemplate", coinImage.Ref())
      .Set("_from", from.Ref())
      .Set("_to", counterRef)
      .Set("_count", 8)
      .Set("_radius", 120.0f)
      .Set("_duration", 0.7f)
      .Set("_toPunchScale", 0.15f)
      .Set("_needWaitBeforeMove", true)
      .Set("_waitDuration", 0.4f);
}

Comp& AddPayoutLabel(Node& slot) {
  Node& label = slot.Child("AddedMoney");
  Stretch(label);
  Comp& text = Label(label, "+0", 72, Rgba(1, 0.85f, 0.25f));
  return slot.Add("AddedMoney").Set("_multiplyMoneyOnLevelText", text.Ref());
}

Comp& AddWinConfetti(Node& slot) {
  Node& confetti = slot.Child("Confetti");
  Stretch(confetti);
  const Json colours[] = {Rgba(1, 0.35f, 0.35f), Rgba(0.35f, 0.8f, 1), Rgba(1, 0.85f, 0.25f), Rgba(0.5f, 0.95f, 0.4f)};
  const Vector2 spots[] = {{0.2f, 0.75f}, {0.8f, 0.75f}, {0.35f, 0.55f}, {0.65f, 0.55f}};
  // The bound and the % 4 below are tied to the lengths of both arrays; a fifth burst needs a
  // colour, a spot and both numbers changed. The fourth burst wraps round and mixes the last
  // colour with the first.
  for (int i = 0; i < 4; ++i) {
    Node& burst = confetti.Child("Burst" + std::to_string(i + 1));
    Rect(burst, spots[i], spots[i], {0.5f, 0.5f}, {0, 0}, {10, 10});
    // One burst of 40 with no steady rate, and _maxParticles is also 40, so a larger count needs a
    // larger limit. It neither loops nor plays on awake: something has to start it. Pieces stay
    // opaque for 70 percent of their life, so a 1.2 second one fades from 0.84.
    burst.Add("ParticleSystem")
        .Set("_duration", 0.3f)
        .Set("_looping", false)
        .Set("_playOnAwake", false)
        .Set("_startLifetime", Range(1.2f, 1.8f))
        .Set("_startSpeed", Range(350, 700))
        .Set("_startSize", Range(14, 24))
        .Set("_startRotation", Range(0, 360))
        .Set("_rotationSpeed", Range(-360, 360))
        .Set("_startColor", {{"min", colours[i]}, {"max", colours[(i + 1) % 4]}})
        .Set("_gravityModifier", 90.0f)
        .Set("_colorOverLifetime", Json::array({{{"time", 0}, {"color", Rgba(1, 1, 1, 1)}},
                                                {{"time", 0.7f}, {"color", Rgba(1, 1, 1, 1)}},
                                                {{"time", 1}, {"color", Rgba(1, 1, 1, 0)}}}))
        .Set("_maxParticles", 40)
        .Set("_rateOverTime", 0)
        .Set("_bursts", Json::array({{{"time", 0}, {"count", 40}, {"cycles", 1}, {"interval", 0.01f}}}))
        .Set("_shape", {{"type", 1}, {"radius", 10}, {"randomizeDirection", 0}});
  }
  // The sprite is set once here for the whole node rather than on each burst. The node covers the
  // slot, so it must take no raycasts or it would block the buttons beneath.
  confetti.Add("UIParticles").Set("_sprite", "ui/sprites/confetti").Set("_raycastTarget", false);
  return confetti.Add("WinConfetti");
}

// Call this before adding the slot's other content, or the veil will lie over it.
Comp& AddDimBackground(Node& slot, float alpha) {
  Node& dim = slot.Child("Dim");
  Stretch(dim);
  Comp& image = dim.Add("UIImage").Set("_color", Rgba(0.02f, 0.03f, 0.08f, alpha));
  return slot.Add("UIBackground").Set("_background", image.Ref());
}

Comp& AddRewardedButtonLook(Node& button, const std::string& caption) {
  // Parts of the no-video look start inactive, so the button first appears as if a video were
  // ready. Both icons share one rectangle and both texts another, so swapping looks moves nothing.
  auto part = [&](const char* name, bool video) -> Node& {
    Node& n = button.Child(name);
    if (!video) n.Inactive();
    return n;
  };
  Node& icon = part("VideoIcon", true);
  Rect(icon, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {64, 64});
  Comp& iconAd = Image(icon, "ui/sprites/video").Set("_preserveAspect", true);
  Node& noIcon = part("NoSignalIcon", false);
  Rect(noIcon, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {64, 64});
  Comp& iconNoSignal = Image(noIcon, "ui/sprites/no_signal").Set("_preserveAspect", true);
  // The caption fills what the icon leaves.
  Node& text = part("Caption", true);
  // Size and offset together leave 90 units on the left, 10 on the right and 8 above and below.
  // The icon ends at 16 + 64 = 80, so the caption starts 10 after it.
  Rect(text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-100, -16});
  Comp& defaultText = Label(text, caption, 40);
  Node& noText = part("NoVideo", false);
  Rect(noText, {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-100, -16});
  Comp& textNoSignal = Label(noText, "No video", 40, Rgba(0.9f, 0.9f, 0.9f));
  button.Add("Animator").Set("_controller", ButtonWithAdAnimatorPath);
  return button.Add("ButtonWithAd")
      .Set("_defaultText", defaultText.Ref())
      .Set("_textNoSignal", textNoSignal.Ref())
      .Set("_iconAd", iconAd.Ref())
      .Set("_iconNoSignal", iconNoSignal.Ref());
}

}  // namespace contentgen
