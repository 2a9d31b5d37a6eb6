/*
 * Builds the "rate us" panel with its animation, the components that tie it to the level, and a
 * set of debug buttons. AddRateUsPanel comes first, because the menu component it returns is what
 * AddRateUs and AddDebugTools refer to. The panel plays the controller stored by
 * WriteRateUsAnimator, whose curves find the card by its node name. Buttons are bound to methods
 * by name, so renaming a method on a component means changing the string here too.
 */
#include "RateUs.h"

#include "AnimatorDesc.h"
#include "Figure.h"

namespace contentgen {
namespace {

using engine::Vector2;
using engine::Vector3;

// One point serves as both anchors and the pivot, so the position is the offset from a point of
// the parent to the same point of the node. With anchor {1, 0} and position {-30, 30}, the bottom
// right corner sits 30 in from the parent's right edge and 30 up from its bottom.
Comp& Place(Node& n, Vector2 anchor, Vector2 position, Vector2 size) {
  return n.Add("RectTransform").Set("_anchorMin", V2(anchor)).Set("_anchorMax", V2(anchor)).Set("_pivot", V2(anchor))
      .Set("_anchoredPosition", V2(position)).Set("_sizeDelta", V2(size));
}

/// Fills its parent.
Comp& Stretch(Node& n) {
  return n.Add("RectTransform").Set("_anchorMin", V2({0, 0})).Set("_anchorMax", V2({1, 1})).Set("_sizeDelta", V2({0, 0}));
}

// The text fills its parent, so the parent must be given its own size with Place. It takes no
// raycasts, leaving the touch to the graphic behind it.
Comp& Label(Node& parent, const char* text, int size, Json color = Rgba(1, 1, 1)) {
  Node& label = parent.Child("Label");
  Stretch(label);
  return label.Add("Text").Set("_text", text).Set("_fontSize", size).Set("_alignment", 4).Set("_bold", true)
      .Set("_color", std::move(color)).Set("_raycastTarget", false);
}

/// A panel-sprite button with a caption, calling `method` on `target` when clicked.
Comp& AddButton(Node& button, const char* caption, Json color, Comp* target = nullptr, const char* method = nullptr) {
  Comp& image = button.Add("UIImage").Set("_sprite", "ui/sprites/panel").Set("_type", 1).Set("_color", std::move(color));
  Comp& click = button.Add("Button").Set("_targetGraphic", image.Ref());
  // Without a target no click call is written; the money and hat buttons use this and get a
  // component on the same node instead.
  if (target) click.Set("_onClick", {{"calls", Json::array({{{"target", target->Ref()}, {"method", method}}})}});
  Label(button, caption, 34);
  return click;
}

}  // namespace

void WriteRateUsAnimator(ContentWriter& out) {
  using namespace anim;
  // The constant curves matter: Close leaves the card at scale 0, and playing Shown sets it back
  // to 1.
  const Json shown = Clip("Shown", 1, true,
                          {Curve("Card", "localScale.x", {{0, 1}, {1, 1}}), Curve("Card", "localScale.y", {{0, 1}, {1, 1}})});
  // The card swells to 1.06 at 0.08 s, then shrinks to nothing. The event sits on the last key, so
  // the menu is turned off only after the card has vanished; if the length changes, move both.
  const Json close = Clip("Close", 0.25f, false,
                          {Curve("Card", "localScale.x", {{0, 1}, {0.08f, 1.06f}, {0.25f, 0}}),
                           Curve("Card", "localScale.y", {{0, 1}, {0.08f, 1.06f}, {0.25f, 0}})},
                          {Event(0.25f, "TurnOffMenu")});
  out.Asset(RateUsAnimatorPath, "AnimatorControllerAsset",
            Controller("RateUs", {}, {shown, close}, {Layer("Base", "Shown", {State("Shown", "Shown"), State("Close", "Close")})}));
}

Comp& AddRateUs(Node& node, Comp& levelInitializer, Comp& levelEvents, Comp& rateUsPanel) {
  // Added before the initializer, which needs a reference to it. This native menu is what the
  // caller gets back.
  Comp& native = node.Add("NativeRateUsMenu");
  node.Add("RateUsInitializer")
      .Set("_levelInitializer", levelInitializer.Ref())
      .Set("_rateUsMenu", native.Ref())
      .Set("_customMenu", rateUsPanel.Ref())
      .Set("_levelEvents", levelEvents.Ref());
  return native;
}

Comp& AddRateUsPanel(Node& canvas) {
  Node& panel = canvas.Child("RateUsMenu").Inactive();
  Stretch(panel);
  // The veil takes the touches meant for the level behind it.
  panel.Add("UIImage").Set("_color", Rgba(0, 0, 0, 0.55f));
  // Menus stay lively while the game is paused behind them.
  panel.Add("Animator").Set("_controller", RateUsAnimatorPath).Set("_unscaledTime", true);
  // Created before the card's buttons, which store a reference to it for their clicks.
  Comp& menu = panel.Add("RateUsMenu");

  // The name must stay "Card", the path used by the curves in WriteRateUsAnimator. Measured from
  // the top of its 400 units, the stars end at 250 and the buttons start at 280; across its 560,
  // the two buttons leave a gap of 40.
  Node& card = panel.Child("Card");
  Place(card, {0.5f, 0.5f}, {0, 0}, {560, 400});
  card.Add("UIImage").Set("_sprite", "ui/sprites/panel").Set("_type", 1).Set("_color", Rgba(0.1f, 0.12f, 0.25f, 0.92f))
      .Set("_raycastTarget", false);
  Node& title = card.Child("Title");
  Place(title, {0.5f, 1}, {0, -40}, {500, 170});
  Label(title, "Do you like the game?\nRate us!", 44);
  Node& stars = card.Child("Stars");
  Place(stars, {0.5f, 1}, {0, -200}, {500, 50});
  Label(stars, "* * * * *", 48, Rgba(1, 0.85f, 0.2f));
  Node& sure = card.Child("Sure");
  Place(sure, {1, 0}, {-30, 30}, {230, 90});
  AddButton(sure, "sure", Rgba(0.25f, 0.75f, 0.35f), &menu, "OnSureButtonClick");
  Node& nope = card.Child("Nope");
  Place(nope, {0, 0}, {30, 30}, {230, 90});
  AddButton(nope, "nope", Rgba(0.55f, 0.55f, 0.6f), &menu, "OnNopeButtonClick");
  return menu;
}

void AddDebugTools(Doc& doc, Node& canvas, Comp& rateUsPanel) {
  // Kept inactive in the file: only a debug build's switch turns them on.
  // A crate on a pad of its own beside the road's start; pushed up, it lands on the pad again.
  Node& crateSwitch = doc.Root("DebugCrate");
  Node& props = crateSwitch.Child("Props").Inactive().At({-6, 0, 6});
  // The switch sits on the parent, which stays active, and points at the inactive child holding
  // the tools. The canvas tools below follow the same pattern.
  crateSwitch.Add("DebugBuildOnly").Set("_tools", props.Ref());
  // The pad is 0.2 thick and centred at -0.1, so its top is at y = 0, exactly where the underside
  // of the 1 m crate centred at 0.5 rests.
  Node& pad = props.Child("Pad").At({0, -0.1f, 0});
  AddBox(pad, {3, 0.2f, 3}, Rgba(0.35f, 0.35f, 0.4f));
  pad.Add("BoxCollider").Set("_size", V3({3, 0.2f, 3}));
  Node& crate = props.Child("Crate").At({0, 0.5f, 0});
  AddBox(crate, {1, 1, 1}, Rgba(0.85f, 0.45f, 0.15f));
  crate.Add("BoxCollider").Set("_size", V3({1, 1, 1}));
  Comp& body = crate.Add("Rigidbody").Set("_mass", 2);

  Node& tools = canvas.Child("DebugTools");
  Stretch(tools);
  Node& shown = tools.Child("Tools").Inactive();
  tools.Add("DebugBuildOnly").Set("_tools", shown.Ref());
  Stretch(shown);
  shown.Add("TestLevelMenu").Set("_isActive", true);
  const Json toolColor = Rgba(0.6f, 0.2f, 0.55f, 0.85f);
  // The buttons stack upwards from y = 200 in steps of 66: 60 for the height and 6 for the gap.
  // AddLockHatButton continues the column at 398.
  Node& money = shown.Child("AddMoney");
  // Bottom left, beside the start hint's hand: clear of the toggles and the upgrade cards.
  Place(money, {0, 0}, {14, 332}, {170, 60});
  // The caption is only text: no amount is passed to TestMoneyButton here, so changing one does
  // not change the other.
  AddButton(money, "+5000", toolColor);
  money.Add("TestMoneyButton");
  Node& rate = shown.Child("RateUs");
  Place(rate, {0, 0}, {14, 266}, {170, 60});
  // Opens the panel directly, without going through RateUsInitializer.
  AddButton(rate, "Rate us", toolColor, &rateUsPanel, "Open");
  Node& push = shown.Child("Push");
  Place(push, {0, 0}, {14, 200}, {170, 60});
  // Pushes the crate's body straight up, and must exist before AddButton can bind the click to it.
  Comp& pusher = push.Add("TestPush").Set("_root", body.Ref()).Set("_direction", V3({0, 1, 0})).Set("_force", 400);
  AddButton(push, "Push", toolColor, &pusher, "Push");
}

Comp& AddLockHatButton(Node& parent) {
  Node& button = parent.Child("LockHats");
  Place(button, {0, 0}, {14, 398}, {170, 60});
  AddButton(button, "Lock hats", Rgba(0.6f, 0.2f, 0.55f, 0.85f));
  return button.Add("TestLockHatButton");
}

}  // namespace contentgen
