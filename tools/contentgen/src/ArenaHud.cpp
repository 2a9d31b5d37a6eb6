#include "ArenaHud.h"

#include "AnimatorDesc.h"
#include "UiDesc.h"

#include <engine/math/Vector.h>

namespace contentgen {
namespace {

using engine::Vector2;


Comp& Label(Node& n, const std::string& text, int size, int alignment) {
  return n.Add("Text")
      .Set("_text", text)
      .Set("_fontSize", size)
      .Set("_alignment", alignment)
      .Set("_bold", true)
      .Set("_bestFit", true)
      .Set("_minSize", size / 2)
      .Set("_maxSize", size)
      .Set("_wrap", false)
      .Set("_color", Rgba(1, 1, 1))
      .Set("_raycastTarget", false);
}

constexpr int MiddleCenter = 4;
constexpr int MiddleRight = 5;

/// The label over one creature: a glass pill with "POWER N" in the creature's colour and
/// the crown resting on it. The animator pops the body, never the label itself, whose
/// scale grows with the creature.
Comp& PowerLabel(Node& parent) {
  Node& label = parent.Child("PowerLabel").Inactive();
  Rect(label, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {220, 64});
  Node& body = label.Child("Body");
  Stretch(body);
  Node& plate = body.Child("Plate");
  Stretch(plate);
  Image(plate, "ui/sprites/panel", Glass(0.7f)).Set("_type", 1);
  Node& name = body.Child("Name");
  Stretch(name, {12, 4});
  Comp& text = Label(name, "POWER 1", 40, MiddleCenter);
  Node& crown = body.Child("Crown");
  Rect(crown, {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, -8}, {72, 72});
  Comp& crownImage = Image(crown, "ui/sprites/crown", Rgba(1, 1, 1)).Set("_preserveAspect", true).Disabled();
  Comp& view = label.Add("IOSizeView").Set("_crown", crownImage.Ref()).Set("_name", text.Ref());
  label.Add("Animator").Set("_controller", ArenaPowerLabelAnimatorPath);
  return view;
}

struct BoardTemplates {
  Comp& row;
  Comp& slot;
};

/// A leaderboard row: the creature's bar growing from the left inside its track, the
/// counter at the right; a veil with a skull once the creature is out.
BoardTemplates BoardRow(Node& board) {
  Node& slot = board.Child("Slot").Inactive();
  Rect(slot, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {236, 44});
  Comp& holder = slot.Add("IndicatorHolder");

  Node& row = board.Child("Row").Inactive();
  Rect(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {236, 44});
  Node& back = row.Child("Back");
  Stretch(back);
  Image(back, "ui/sprites/panel", Glass(0.6f)).Set("_type", 1);
  // The bar is clipped by its track: a leader that ate a lot fills it.
  Node& track = row.Child("Track");
  Rect(track, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {158, 20});
  Image(track, "ui/sprites/progress_back", Rgba(1, 1, 1, 0.22f)).Set("_type", 1);
  track.Add("RectMask");
  Node& strip = track.Child("Strip");
  Rect(strip, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {24, 20});
  Image(strip, "ui/sprites/progress_fill", Rgba(1, 1, 1)).Set("_type", 1);
  Comp& bar = strip.Add("IOStrip");
  // A caption the board leaves as it is (the creatures are told apart by colour).
  Node& name = row.Child("Name");
  Rect(name, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {150, 30});
  Comp& nameText = Label(name, "", 22, MiddleCenter);
  Node& size = row.Child("Size");
  Rect(size, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {54, 40});
  Comp& sizeText = Label(size, "1", 34, MiddleRight);
  Node& dead = row.Child("Dead").Inactive();
  Stretch(dead);
  Image(dead, "ui/sprites/panel", Rgba(0.05f, 0.05f, 0.08f, 0.6f)).Set("_type", 1);
  Node& skull = dead.Child("Skull");
  Rect(skull, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {4, 0}, {36, 36});
  Image(skull, "ui/sprites/category_boss", Rgba(1, 1, 1)).Set("_preserveAspect", true);

  Comp& view = row.Add("IOIndicatorView").Set("_name", nameText.Ref()).Set("_size", sizeText.Ref()).Set("_strip", bar.Ref());
  row.Add("IndicatorPivot");
  row.Add("Animator").Set("_controller", ArenaBoardRowAnimatorPath);
  return {view, holder};
}

/// An edge arrow: the arrow graphic points right, so it is turned to point left, the way
/// the pointer measures its angle; it breathes to catch the eye.
Comp& EdgeArrow(Node& parent) {
  Node& pointer = parent.Child("Pointer").Inactive();
  Rect(pointer, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {84, 84});
  Node& content = pointer.Child("Content");
  Comp& contentRect = Stretch(content);
  content.Add("PulsingAnimation").Set("_minSize", 0.9f).Set("_maxSize", 1.1f).Set("_duration", 0.45f);
  Node& arrow = content.Child("Arrow").Rotated(engine::Vector3{0, 0, 180});
  Stretch(arrow);
  Comp& fill = Image(arrow, "ui/sprites/arrow", Rgba(1, 1, 1)).Set("_preserveAspect", true);
  return pointer.Add("IOEnemyPointer").Set("_contentContainer", contentRect.Ref()).Set("_fillImage", fill.Ref());
}

}  // namespace

void WriteArenaHudAnimators(ContentWriter& out) {
  using namespace anim;
  Json rest = Clip("Rest", 1, true, {});
  Json pop = Clip("Pop", 0.25f, false,
                  {Curve("Body", "localScale.x", {{0, 1}, {0.1f, 1.3f}, {0.25f, 1}}),
                   Curve("Body", "localScale.y", {{0, 1}, {0.1f, 1.3f}, {0.25f, 1}})});
  out.Asset(ArenaPowerLabelAnimatorPath, "AnimatorControllerAsset",
            Controller("ArenaPowerLabel", {Param("IncreaseSize", "Trigger")}, {rest, pop},
                       {Layer("Base", "Rest", {State("Rest", "Rest"), State("Pop", "Pop", {After("Rest", 1.0f, 0)})},
                              {To("Pop", {If("IncreaseSize")}, 0)})}));
  Json alive = Clip("Alive", 1, true, {});
  Json gone = Clip("Out", 0.3f, false,
                   {Curve("Dead", "active", {{0, 1}, {0.3f, 1}}),
                    Curve("Size", "localScale.x", {{0, 1}, {0.15f, 1.4f}, {0.3f, 1}}),
                    Curve("Size", "localScale.y", {{0, 1}, {0.15f, 1.4f}, {0.3f, 1}})});
  out.Asset(ArenaBoardRowAnimatorPath, "AnimatorControllerAsset",
            Controller("ArenaBoardRow", {Param("Died", "Trigger")}, {alive, gone},
                       {Layer("Base", "Alive", {State("Alive", "Alive", {To("Out", {If("Died")}, 0)}), State("Out", "Out")})}));
}

void AddArenaHud(Doc& doc, Comp& levelEvents, Comp& glormContainer, Comp& enemyContainer) {
  Node& slot = doc.Root("ArenaHudCanvas");
  slot.Add("RectTransform");
  // Over the game canvas (0), under the end-of-level one (10).
  slot.Add("Canvas").Set("_sortingOrder", 5);
  slot.Add("CanvasScaler").Set("_referenceResolution", V2({720, 1280})).Set("_matchWidthOrHeight", 0.5f);
  // Labels first, so the board and the arrows are drawn over them.
  Node& labels = slot.Child("PowerLabels");
  Stretch(labels);
  labels.Add("IOSizeListView")
      .Set("_levelEvents", levelEvents.Ref())
      .Set("_glormContainer", glormContainer.Ref())
      .Set("_enemyContainer", enemyContainer.Ref())
      .Set("_template", PowerLabel(labels).Ref());

  // Top left, under the top row of plates and beside the growth bar.
  Node& board = slot.Child("Leaderboard");
  Rect(board, {0, 1}, {0, 1}, {0, 1}, {14, -150}, {236, 360});
  BoardTemplates t = BoardRow(board);
  Comp& list = board.Add("IOIndicatorListView")
                   .Set("_levelEvents", levelEvents.Ref())
                   .Set("_glormContainer", glormContainer.Ref())
                   .Set("_ioEnemyContainer", enemyContainer.Ref())
                   .Set("_template", t.row.Ref())
                   .Set("_holderTemplate", t.slot.Ref())
                   .Set("_spacing", 6.0f);
  board.Add("IOSortedIndicators").Set("_indicatorList", list.Ref());

  Node& pointers = slot.Child("EdgeArrows");
  Stretch(pointers);
  pointers.Add("IOEnemyPointerList")
      .Set("_levelEvents", levelEvents.Ref())
      .Set("_enemyContainer", enemyContainer.Ref())
      .Set("_pointerTemplate", EdgeArrow(pointers).Ref());
}

}  // namespace contentgen
