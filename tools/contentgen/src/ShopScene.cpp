/*
 * Writes the shop: its animator controllers, the templates for cells, pages and page dots, and the
 * scene that uses them. The scene puts a turning display in a small room and lays a canvas over it
 * with balance, tabs, product grid, purchase buttons and a banner for the won product. The helpers
 * return references to the components they add, and WriteShopScene wires these together, with one
 * wallet and one Shop shared by the parts that need them. Order counts: the Shop objects come
 * before the canvas, and the component that opens the tabs comes last on it.
 */
#include "ShopScene.h"

#include "AnimatorDesc.h"
#include "Canvases.h"
#include "Catalogues.h"
#include "Figure.h"
#include "Hats.h"
#include "Hud.h"
#include "RateUs.h"
#include "UiDesc.h"

#include <string>

namespace contentgen {
namespace {

using engine::Vector2;
using engine::Vector3;

// Each of these paths is used twice, once to write the asset and once to refer to it from a
// template or the scene. Sharing the constant keeps both ends in step.
constexpr const char* CellPath = "templates/Shop/ProductCell";
constexpr const char* PagePath = "templates/Shop/Page";
constexpr const char* DotPath = "templates/Shop/PageDot";
constexpr const char* DotAnimatorPath = "animators/ShopPageDot";
constexpr const char* AddedAnimatorPath = "animators/ShopAdded";
constexpr const char* ShakeAnimatorPath = "animators/ShopMoneyShake";

// The grid: four columns of three rows, one page as wide as the viewport.
constexpr float PageWidth = 640, PageHeight = 480, CellSize = 148, CellStep = 160;

// Takes no touches, so a picture on a button or cell doesn't block the tap meant for what lies
// beneath it. The white default leaves the sprite's own colours unchanged.
Comp& Sprite(Node& n, const std::string& sprite, Json color = Rgba(1, 1, 1)) {
  return n.Add("UIImage").Set("_sprite", sprite).Set("_preserveAspect", true).Set("_color", std::move(color))
      .Set("_raycastTarget", false);
}
// Ignores touches for the same reason as Sprite: the captions lie on top of the buttons they name.
Comp& Label(Node& n, const std::string& text, int size, Json color = Rgba(1, 1, 1), int alignment = 4) {
  return n.Add("Text").Set("_text", text).Set("_fontSize", size).Set("_alignment", alignment).Set("_bold", true)
      .Set("_color", std::move(color)).Set("_raycastTarget", false);
}

Json Gold() { return Rgba(1, 0.84f, 0.25f); }

// References into the document rather than copies, so a caller can go on setting the button's call
// or pass its image to another component. They must not outlive the Doc.
struct ButtonParts {
  Node& node;
  Comp& button;
  Comp& image;
};

// Leaves the click call to the caller, because its target may not exist yet: the tabs are made
// long before the ShopCanvas they call. `at` is the anchor in the parent, `pos` the offset from
// it.
ButtonParts AddButton(Node& parent, const std::string& name, Json color, Vector2 at, Vector2 pos, Vector2 size) {
  Node& n = parent.Child(name);
  Place(n, at, pos, size);
  Comp& image = Plate(n, std::move(color), true);
  Comp& button = n.Add("Button").Set("_targetGraphic", image.Ref());
  return {n, button, image};
}

// ---- Animators --------------------------------------------------------------------

void WriteShopAnimators(ContentWriter& out) {
  using namespace anim;
  // Drives the AnimatedAlpha component that WriteDotTemplate puts on the dot; without it the fade
  // has nothing to act on. The On and Off clips each begin where the other ends (scale 1 and alpha
  // 0.4, or 1.3 and 1), so switching without a blend doesn't jump.
  const std::string a = "AnimatedAlpha.alpha";
  // The current page's dot is larger and opaque; the others are small and faint.
  out.Asset(DotAnimatorPath, "AnimatorControllerAsset",
            Controller("ShopPageDot", {Param("Selected", "Bool")},
                       {Clip("Off", 0.15f, false,
                             {Curve("", "localScale.x", {{0, 1.3f}, {0.15f, 1}}), Curve("", "localScale.y", {{0, 1.3f}, {0.15f, 1}}),
                              Curve("", a, {{0, 1}, {0.15f, 0.4f}})}),
                        Clip("On", 0.15f, false,
                             {Curve("", "localScale.x", {{0, 1}, {0.15f, 1.3f}}), Curve("", "localScale.y", {{0, 1}, {0.15f, 1.3f}}),
                              Curve("", a, {{0, 0.4f}, {0.15f, 1}})})},
                       {Layer("Base", "Off", {State("Off", "Off", {To("On", {If("Selected")}, 0)}),
                                              State("On", "On", {To("Off", {IfNot("Selected")}, 0)})})}));
  // The banner's card pops in, and its get button appears once it has settled; closing
  // shrinks the card and ends by hiding the banner.
  out.Asset(AddedAnimatorPath, "AnimatorControllerAsset",
            Controller("ShopAdded", {},
                       {Clip("Open", 0.6f, false,
                             {Curve("Card", "localScale.x", {{0, 0.4f}, {0.2f, 1.08f}, {0.3f, 1}, {0.6f, 1}}),
                              Curve("Card", "localScale.y", {{0, 0.4f}, {0.2f, 1.08f}, {0.3f, 1}, {0.6f, 1}}),
                              Curve("Card/Glow", "localEulerAngles.z", {{0, 0}, {0.6f, 40}})},
                             {Event(0.55f, "ShowGetButton")}),
                        Clip("Shown", 6.0f, true, {Curve("Card/Glow", "localEulerAngles.z", {{0, 40}, {6, 400}})}),
                        Clip("Closing", 0.25f, false,
                             {Curve("Card", "localScale.x", {{0, 1}, {0.25f, 0}}), Curve("Card", "localScale.y", {{0, 1}, {0.25f, 0}})},
                             {Event(0.25f, "Disable")})},
                       {Layer("Base", "Open", {State("Open", "Open", {After("Shown", 1.0f, 0)}), State("Shown", "Shown"),
                                               State("Closing", "Closing")})}));
  // Too little money: the balance wobbles and jumps.
  out.Asset(ShakeAnimatorPath, "AnimatorControllerAsset",
            Controller("ShopMoneyShake", {Param("Shake", "Trigger")},
                       {Clip("Idle", 1.0f, true, {Curve("", "localEulerAngles.z", {{0, 0}, {1, 0}})}),
                        Clip("Shake", 0.5f, false,
                             {Curve("", "localEulerAngles.z", {{0, 0}, {0.06f, -9}, {0.14f, 9}, {0.22f, -7}, {0.3f, 6}, {0.4f, -3}, {0.5f, 0}}),
                              Curve("", "localScale.x", {{0, 1}, {0.1f, 1.18f}, {0.5f, 1}}),
                              Curve("", "localScale.y", {{0, 1}, {0.1f, 1.18f}, {0.5f, 1}})})},
                       {Layer("Base", "Idle", {State("Idle", "Idle"), State("Shake", "Shake", {After("Idle", 1.0f, 0)})},
                              {To("Shake", {If("Shake")}, 0)})}));
}

// ---- Templates --------------------------------------------------------------------

void WriteCellTemplate(ContentWriter& out) {
  Doc doc;
  Node& cell = doc.Root("Cell");
  // Anchored to the page's top left corner but with its pivot in the middle, so the position a
  // cell is given is that of its centre. The page template's first cell offset counts on this.
  Rect(cell, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {CellSize, CellSize});
  Comp& background = Plate(cell, Rgba(1, 1, 1), true);
  Comp& button = cell.Add("Button").Set("_targetGraphic", background.Ref());
  // The draw's highlight: a gold frame around the cell.
  Node& focus = cell.Child("Focus").Inactive();
  // Stretched 14 larger than the cell, which shows 7 on each side. The gap between cells is 160 -
  // 148 = 12, so the frame stays 5 clear of the neighbour.
  Rect(focus, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {14, 14});
  Plate(focus, Gold());
  Node& inner = focus.Child("Inner");
  // Takes the 14 off again, which leaves a plate of exactly the cell's size and a gold rim 7 wide.
  // Focus is added ahead of the icon so that this plate lies behind the picture.
  Rect(inner, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-14, -14});
  Plate(inner, Rgba(1, 0.97f, 0.8f));
  Node& icon = cell.Child("Icon");
  Rect(icon, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-22, -22});
  // Shown for a product that has no picture of its own yet.
  Comp& iconImage = Sprite(icon, "ui/sprites/lock");
  Node& toggle = cell.Child("Toggle");
  // Centred 20 in from the top right corner and 38 wide, so the mark ends 1 short of the cell's
  // edges.
  Rect(toggle, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {38, 38});
  Node& check = toggle.Child("Check");
  Fill(check);
  Comp& checkImage = Sprite(check, "ui/sprites/dot", Rgba(0.2f, 0.78f, 0.3f));
  // Only displays the state. It is not interactable, because the whole cell's button is what takes
  // the tap.
  Comp& toggleComp = toggle.Add("Toggle").Set("_isOn", false).Set("_graphic", checkImage.Ref()).Set("_interactable", false);
  // Gets the parts that change from product to product. The background serves twice, as the
  // button's target graphic and as the plate for the three state colours.
  cell.Add("ProductCell")
      .Set("_selectButton", button.Ref())
      .Set("_iconImage", iconImage.Ref())
      .Set("_toggle", toggleComp.Ref())
      .Set("_background", background.Ref())
      .Set("_focus", focus.Ref())
      .Set("_colors", {{"Selected", Rgba(0.55f, 0.9f, 0.5f)},
                       {"NotSelected", Rgba(0.86f, 0.9f, 1)},
                       {"CantSelect", Rgba(0.42f, 0.44f, 0.54f)}});
  out.Template(CellPath, doc);
}

void WritePageTemplate(ContentWriter& out) {
  Doc doc;
  Node& page = doc.Root("Page");
  // Fixed in width and stretched in height, with the pivot on the left edge, so a page's x
  // position is where it starts.
  Rect(page, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {PageWidth, 0});
  // With the first centre at 80 and a step of 160, the columns stand at 80, 240, 400 and 560. The
  // last cell ends at 560 + 74 = 634, leaving the same margin of 6 as on the left. A different
  // column count needs a new PageWidth or CellStep.
  page.Add("Page")
      .Set("_columns", 4)
      .Set("_cellStep", V2({CellStep, CellStep}))
      .Set("_firstCell", V2({CellStep * 0.5f, -CellStep * 0.5f}));
  out.Template(PagePath, doc);
}

void WriteDotTemplate(ContentWriter& out) {
  Doc doc;
  Node& dot = doc.Root("Dot");
  Rect(dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {22, 22});
  Sprite(dot, "ui/sprites/dot");
  // Holds the alpha that the dot controller's curves write to.
  dot.Add("AnimatedAlpha");
  dot.Add("Animator").Set("_controller", DotAnimatorPath);
  dot.Add("PagePoint");
  out.Template(DotPath, doc);
}

// ---- The scene ----------------------------------------------------------------------

/// The room the monster stands in: a round stage under a warm spot, a backdrop.
void AddRoom(Doc& doc) {
  Node& light = doc.Root("Light").Rotated(Vector3{40, -25, 0});
  light.Add("Light").Set("_color", Rgba(1, 0.97f, 0.9f)).Set("_intensity", 1.05f);
  light.Add("RenderSettings").Set("_fog", false).Set("_ambient", Rgba(0.6f, 0.58f, 0.7f));
  // Low and far enough that the monster stands in the upper half, clear of the grid.
  Node& camera = doc.Root("MainCamera").At({0, 0.9f, -8.0f}).Rotated(Vector3{15, 0, 0});
  // Eight metres away and tilted down by 15 degrees, the view's centre passes the stage at about
  // 0.9 - 8 * 0.27 = -1.2. The stage at height 0 therefore shows above the middle, and the lower
  // half is left to the grid.
  camera.Add("Camera")
      .Set("_fieldOfView", 50)
      .Set("_farClip", 60)
      .Set("_clear", "gradient")
      .Set("_backgroundColor", Rgba(0.33f, 0.2f, 0.55f))
      .Set("_skyBottomColor", Rgba(0.95f, 0.55f, 0.6f));
  Node& stage = doc.Root("Stage");
  // The base reaches from -0.4 to 0 and so stands right on the floor, whose top is at -0.45 + 0.05
  // = -0.4. The gold top sinks 0.01 into it, which avoids two faces in one plane. Moving the floor
  // means moving the stage.
  AddCylinder(stage.Child("Base").At({0, -0.2f, 0}), 1.1f, 0.4f, Rgba(0.25f, 0.2f, 0.4f));
  AddCylinder(stage.Child("Top").At({0, 0.02f, 0}), 1.0f, 0.06f, Rgba(0.98f, 0.78f, 0.3f));
  AddCylinder(stage.Child("Ring").At({0, -0.2f, 0}), 1.14f, 0.08f, Rgba(1, 0.9f, 0.55f));
  Node& backdrop = doc.Root("Backdrop");
  AddBox(backdrop.Child("Wall").At({0, 3, 9}), {30, 14, 0.5f}, Rgba(0.36f, 0.24f, 0.58f));
  AddBox(backdrop.Child("Floor").At({0, -0.45f, 0}), {40, 0.1f, 40}, Rgba(0.3f, 0.22f, 0.48f));
}

Comp& AddBalance(Node& canvas, Comp& wallet, Comp& shop) {
  Node& balance = canvas.Child("Balance");
  // The pivot is in the middle, unlike a plain corner element, so that the shake turns and swells
  // the plate around its centre.
  Rect(balance, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-120, -58}, {210, 72});
  Plate(balance, Glass());
  Node& coin = balance.Child("Coin");
  Rect(coin, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8, 0}, {56, 56});
  Sprite(coin, "ui/sprites/coin");
  Node& value = balance.Child("Value");
  // Stretched, less 80 and shifted by 30, the number runs from 70 to 200 on the 210 wide plate.
  // That clears the coin, which ends at 64, and leaves a margin of 10. Long balances shrink to
  // fit.
  Rect(value, {0, 0}, {1, 1}, {0.5f, 0.5f}, {30, 0}, {-80, 0});
  Comp& text = Label(value, "0", 40, Rgba(1, 1, 1), 3).Set("_bestFit", true).Set("_minSize", 20).Set("_maxSize", 40);
  value.Add("MoneyView").Set("_moneyInitializer", wallet.Ref()).Set("_text", text.Ref());
  // Sits on the plate itself, so the wobble carries coin and number along. ShopMoneyEffect gets
  // both this animator and the shop.
  Comp& animator = balance.Add("Animator").Set("_controller", ShakeAnimatorPath);
  return balance.Add("ShopMoneyEffect").Set("_shop", shop.Ref()).Set("_selfAnimator", animator.Ref());
}

// The two parts of the grid that the Shop needs; the rest stays inside AddGrid.
struct Grid {
  Comp& renderer;
  Comp& scrollPages;
};

// Stacks the panel from its top: 8 of margin, the 480 high viewport, and the remaining 524 - 8 -
// 480 = 36 for the row of dots. PageWidth sizes the viewport, the page template and the renderer's
// step alike; if they differed, a page would not fill the view exactly.
Grid AddGrid(Node& canvas) {
  Node& grid = canvas.Child("Grid");
  Rect(grid, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 128}, {PageWidth + 40, PageHeight + 44});
  Plate(grid, Rgba(0.12f, 0.1f, 0.28f, 0.82f));
  Node& viewport = grid.Child("Viewport");
  Rect(viewport, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -8}, {PageWidth, PageHeight});
  // Clear, but it takes the drags that start between the cells.
  viewport.Add("UIImage").Set("_color", Rgba(1, 1, 1, 0));
  // Clips the pages to the left and right of the current one.
  viewport.Add("RectMask");
  Node& content = viewport.Child("Content");
  // Begins as large as the viewport. With the pivot on the left edge, any width added for more
  // pages grows to the right and the first page stays in place.
  Comp& contentRect = Rect(content, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  viewport.Add("ScrollRect")
      .Set("_content", contentRect.Ref())
      .Set("_horizontal", true)
      .Set("_vertical", false)
      .Set("_movementType", 1)
      .Set("_inertia", false);
  // Works on the same content rectangle as the ScrollRect. Inertia is off there, so no leftover
  // swing competes with the paging.
  Comp& pages = viewport.Add("ScrollPages").Set("_content", contentRect.Ref());
  Node& dots = grid.Child("Dots");
  Rect(dots, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 19}, {PageWidth, 26});
  // At 36 apart the dots don't touch even when one is enlarged: 22 * 1.3 / 2 = 14.3 plus 11 for
  // its neighbour makes 25.3.
  Comp& dotList = dots.Add("PagePointList").Set("_scrollPages", pages.Ref()).Set("_template", DotPath).Set("_spacing", 36);
  Comp& renderer = grid.Add("ProductsRenderer")
                       .Set("_container", contentRect.Ref())
                       .Set("_productCellTemplate", CellPath)
                       .Set("_pageTemplate", PagePath)
                       .Set("_pagePointList", dotList.Ref())
                       .Set("_pageWidth", PageWidth);
  return {renderer, pages};
}

/// A random-purchase button: "Random" over a coin and the price.
Comp& AddRandomButton(Node& canvas, const std::string& name, const std::string& caption, Comp& shop,
                      const std::string& method) {
  // Both random buttons are given this same place, so they must not be visible together; ShopView
  // receives the two of them.
  ButtonParts b = AddButton(canvas, name, Rgba(0.22f, 0.72f, 0.35f), {0.5f, 0}, {-100, 62}, {400, 112});
  // The method goes in by name, so renaming it in Shop means changing the string passed here.
  b.button.Set("_onClick", Calls(shop, method));
  Node& label = b.node.Child("Caption");
  Rect(label, {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, -4}, {0, 0});
  Label(label, caption, 40);
  Node& price = b.node.Child("Price");
  Rect(price, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 6}, {0, 0});
  Node& coin = price.Child("Coin");
  // The coin's right edge is 34 left of the middle and the number starts 26 left of it, which
  // leaves 8 between them whatever the price's length.
  Rect(coin, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {-34, 0}, {42, 42});
  Sprite(coin, "ui/sprites/coin");
  Node& value = price.Child("Value");
  Rect(value, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {-26, 0}, {160, 50});
  Comp& text = Label(value, "500", 40, Gold(), 3);
  return b.node.Add("RandomButton").Set("_priceText", text.Ref());
}

/// The "added" banner: a veil over the screen and a card with the won product and its get
/// button. Returns the AddedElement.
Comp& AddBanner(Node& canvas) {
  Node& banner = canvas.Child("Added").Inactive();
  Fill(banner);
  // The veil takes every touch while the banner is up.
  banner.Add("UIImage").Set("_color", Rgba(0.03f, 0.02f, 0.08f, 0.6f));
  // The controller moves the children "Card" and "Card/Glow" by name, so these names are fixed.
  // Its clips raise ShowGetButton at 0.55 seconds and Disable at the end of Closing. No transition
  // leads into Closing, so that state has to be played by name from code.
  banner.Add("Animator").Set("_controller", AddedAnimatorPath);
  Node& card = banner.Child("Card");
  Place(card, {0.5f, 0.5f}, {0, 40}, {500, 600});
  Plate(card, Rgba(0.14f, 0.12f, 0.32f, 0.96f));
  Node& glow = card.Child("Glow");
  // Shares the icon's centre and is 50 larger, so a rim of 25 shows around the picture. While the
  // banner stays up the glow turns from 40 to 400 degrees, one full turn, and the loop has no
  // visible jump.
  Place(glow, {0.5f, 0.5f}, {0, 40}, {330, 330});
  Plate(glow, Rgba(1, 0.85f, 0.3f, 0.35f));
  Node& title = card.Child("Title");
  Place(title, {0.5f, 1}, {0, -60}, {460, 80});
  Label(title, "New!", 64, Gold());
  Node& icon = card.Child("Icon");
  Place(icon, {0.5f, 0.5f}, {0, 40}, {280, 280});
  Comp& image = Sprite(icon, "ui/sprites/crown");
  Node& note = card.Child("Note");
  Place(note, {0.5f, 0}, {0, 170}, {460, 50});
  Label(note, "added to your collection", 30, Rgba(1, 1, 1, 0.85f));
  ButtonParts get = AddButton(card, "GetButton", Rgba(0.22f, 0.72f, 0.35f), {0.5f, 0}, {0, 80}, {300, 100});
  // Stays hidden until the opening clip has nearly finished, so a tap left over from the purchase
  // can't close the banner at once.
  get.node.Inactive();
  Node& label = get.node.Child("Label");
  Fill(label);
  Label(label, "Get", 48);
  Comp& added = banner.Add("AddedElement").Set("_hatImage", image.Ref()).Set("_getButton", get.node.Ref());
  get.button.Set("_onClick", Calls(added, "OnGetButtonClick"));
  return added;
}

}  // namespace

// Assets first, then the scene in wake-up order: room and display, set-up and wallet, shop,
// canvas. A reference may point either way, but moving a root or child changes when its components
// wake.
void WriteShopScene(ContentWriter& out) {
  WriteShopAnimators(out);
  WriteCellTemplate(out);
  WritePageTemplate(out);
  WriteDotTemplate(out);

  Doc doc;
  AddRoom(doc);
  // The display turns under the finger; the monster is placed into it when the shop starts.
  // Facing the camera.
  Node& display = doc.Root("Display").Rotated(Vector3{0, 180, 0});
  // A flyer hovers well above its own root already; lowered, it flies just over the stage.
  Comp& container = display.Add("GlormShopContainer")
                        .Set("_glormProducts", GlormProductsPath)
                        .Set("_hatProducts", HatProductsPath)
                        .Set("_airPosition", V3({0, -0.45f, 0}));
  display.Add("GlormRotator").Set("_sensivity", 0.5f);

  Node& setup = doc.Root("ShopSetup");
  Comp& levels = setup.Add("LevelInitializer").Set("_levels", LevelsPath).Set("_abLevels", RoadTestLevelsPath);
  Comp& loader = setup.Add("SceneLoader").Set("_levelInitializer", levels.Ref());
  Comp& ads = setup.Add("AdsSettings");
  // The one wallet of this scene. The balance, the shop, the coins for a video and the analytics
  // are all given this reference, so they work on the same amount.
  Comp& wallet = doc.Root("Money").Add("MoneyInitializer");

  // Before the canvas: the shop is wired before the canvas opens its first tab.
  Node& shopNode = doc.Root("Shop");
  Comp& products = shopNode.Add("ShopProduct").Set("_hatProducts", HatProductsPath).Set("_glormProducts", GlormProductsPath);
  Comp& shop = shopNode.Add("Shop").Set("_moneyInitializer", wallet.Ref());
  // Brings together what was made so far: shop, levels, products and display. The grid is missing
  // here because it belongs to the canvas, which comes later.
  shopNode.Add("ShopInitializer")
      .Set("_shop", shop.Ref())
      .Set("_levelInitializer", levels.Ref())
      .Set("_shopProduct", products.Ref())
      .Set("_glormContainer", container.Ref());

  Node& canvas = doc.Root("ShopCanvas");
  canvas.Add("RectTransform");
  canvas.Add("Canvas");
  canvas.Add("CanvasScaler").Set("_referenceResolution", V2({720, 1280})).Set("_matchWidthOrHeight", 0.5f);

  // Top: the way back and the balance.
  Comp& back = canvas.Add("ShopBackButton").Set("_shop", shop.Ref()).Set("_sceneLoader", loader.Ref());
  ButtonParts backButton = AddButton(canvas, "Back", Glass(), {0, 1}, {90, -58}, {150, 72});
  backButton.button.Set("_onClick", Calls(back, "Back"));
  Node& backLabel = backButton.node.Child("Label");
  Fill(backLabel);
  Label(backLabel, "< Back", 36);
  AddBalance(canvas, wallet, shop);

  Node& title = canvas.Child("Title");
  Rect(title, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -140}, {600, 70});
  // The texts of title and subtitle are just a start; both labels go to ShopView further down.
  Comp& productType = Label(title, "Monsters", 60);
  Node& subtitle = canvas.Child("Subtitle");
  Rect(subtitle, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -196}, {600, 44});
  Comp& levelType = Label(subtitle, "Only Ground", 34, Rgba(1, 0.9f, 0.6f));

  // Everything below the display keeps out of the banner's way.
  Node& body = canvas.Child("Body");
  // AdsSizeAdapter gets this rectangle, and tabs, grid and purchase buttons hang below it, so they
  // follow together. Title, back button and balance are children of the canvas and stay where they
  // are.
  Comp& bodyRect = Fill(body);
  body.Add("AdsSizeAdapter").Set("_target", bodyRect.Ref());

  // The two tabs sit on the grid's top edge.
  Node& tabs = body.Child("Tabs");
  Rect(tabs, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 696}, {PageWidth, 90});
  ButtonParts monsterTab = AddButton(tabs, "MonstersTab", Rgba(1, 1, 1), {0.5f, 0.5f}, {-160, 0}, {300, 84});
  ButtonParts hatTab = AddButton(tabs, "HatsTab", Rgba(1, 1, 1), {0.5f, 0.5f}, {160, 0}, {300, 84});
  // Compares addresses to tell which tab it is on, so the captions don't depend on the order in
  // the list. The plates start white, and ShopView gets the images along with the open and closed
  // colours.
  for (auto* tab : {&monsterTab, &hatTab}) {
    Node& label = tab->node.Child("Label");
    Fill(label);
    Label(label, tab == &monsterTab ? "Monsters" : "Hats", 42);
  }

  Grid grid = AddGrid(body);
  // Set this late because the Shop has to come before the canvas in the scene, while the grid
  // exists only from here on.
  shop.Set("_productsRenderer", grid.renderer.Ref()).Set("_scrollPages", grid.scrollPages.Ref());

  Comp& randomHat = AddRandomButton(body, "RandomHat", "Random hat", shop, "TryBuyRandomHat");
  Comp& randomMonster = AddRandomButton(body, "RandomMonster", "Random monster", shop, "TryBuyRandomMonster");
  // Gets no click call here, unlike the random buttons: the button goes to ShopView, and
  // MoneyForAds sits on the same node.
  ButtonParts video = AddButton(body, "MoreCoins", Rgba(0.95f, 0.6f, 0.15f), {0.5f, 0}, {228, 62}, {210, 112});
  AddRewardedButtonLook(video.node, "+500");
  video.node.Add("MoneyForAds").Set("_moneyInitializer", wallet.Ref()).Set("_adsSettings", ads.Ref());

  // A child of the canvas rather than of the body, and added after it, so the veil also covers the
  // top bar.
  Comp& added = AddBanner(canvas);

  canvas.Add("ShopView")
      .Set("_shop", shop.Ref())
      .Set("_randomHatButton", randomHat.Ref())
      .Set("_randomMonsterButton", randomMonster.Ref())
      .Set("_adsButton", video.button.Ref())
      .Set("_addedElement", added.Ref())
      .Set("_productType", productType.Ref())
      .Set("_glormLevelType", levelType.Ref())
      .Set("_glormTab", monsterTab.image.Ref())
      .Set("_hatsTab", hatTab.image.Ref())
      .Set("_openScale", V3({1.08f, 1.08f, 1}))
      .Set("_closeScale", V3({0.92f, 0.92f, 1}))
      .Set("_openTab", Rgba(0.98f, 0.62f, 0.15f))
      .Set("_closeTab", Rgba(0.36f, 0.34f, 0.56f));

  // Last on the canvas: every view above listens before the first tab opens.
  Node& controller = canvas.Child("Controller");
  // The tab buttons were made earlier, but their calls can be set only now that their target
  // exists.
  Comp& shopCanvas = controller.Add("ShopCanvas").Set("_shop", shop.Ref());
  monsterTab.button.Set("_onClick", Calls(shopCanvas, "OpenTabWithGlorm"));
  hatTab.button.Set("_onClick", Calls(shopCanvas, "OpenTabWithHat"));

  // The testers' hat reset, in debug builds only.
  Node& tools = doc.Root("DebugTools");
  tools.Add("RectTransform");
  tools.Add("Canvas").Set("_sortingOrder", 2);
  tools.Add("CanvasScaler").Set("_referenceResolution", V2({720, 1280})).Set("_matchWidthOrHeight", 0.5f);
  Node& shown = tools.Child("Tools").Inactive();
  Fill(shown);
  // Sits on the root, which stays active, and refers to the hidden child. On the hidden node
  // itself it could not wake to show anything.
  tools.Add("DebugBuildOnly").Set("_tools", shown.Ref());
  // The button sits this far above its parent's lower left corner: under the balance.
  Node& corner = shown.Child("Corner");
  // Begins 100 below the top edge, just under the balance plate, which ends at 58 + 36 = 94.
  Rect(corner, {1, 1}, {1, 1}, {1, 1}, {0, -100}, {200, 460});
  AddLockHatButton(corner);

  Node& analytics = doc.Root("Analytics");
  Comp& amplitude = analytics.Add("AmplitudeAnalytics")
                        .Set("_levelInitializer", levels.Ref())
                        .Set("_moneyInitializer", wallet.Ref());
  analytics.Add("AmplitudeAnalyticsShopEventSender")
      .Set("_moneyInitializer", wallet.Ref())
      .Set("_adsSettings", ads.Ref())
      .Set("_amplitudeAnalytics", amplitude.Ref());
  // Uses the same loader as the back button.
  AddFade(doc, loader);
  out.Scene(ShopSceneName, doc);
}

}  // namespace contentgen
