/*
 * Builds the content files of a small shop as JSON text and loads the scene made from them.
 * WriteShop turns the item lists into one template per hat and monster plus the product assets,
 * then adds the road, the level list, the cell, page and dot templates and the scene. It has to
 * run before the first LoadShop, because the scene refers to those files by path. Inside a
 * template or the scene, a value such as @pages refers to the object or component carrying that
 * id. FakeRoad stands in for a real road, so that the level has a kind to read.
 */
#include "ShopKit.h"

#include <engine/core/Component.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/RoadContracts.h>

namespace shoptest {

// The root of a road template as the level catalogue reads its kind.
class FakeRoad final : public engine::Component, public game::ILevelTypeSource {
  ENGINE_TYPE(FakeRoad)
 public:
  game::LevelType levelType() const override { return _levelType; }
  // Binds the template's _levelType key to the member, which is how the number written by
  // WriteShop reaches levelType().
  void Fields(engine::FieldVisitor& f) override { f("_levelType", _levelType); }

 private:
  // Applies when a template leaves the field out.
  game::LevelType _levelType = game::LevelType::Ground;
};

namespace {

// JSON needs the words true and false; std::to_string on a bool would give 1 or 0.
std::string Bool(bool b) { return b ? "true" : "false"; }

// Writes one template file per hat and returns the asset entries joined by commas, without the
// surrounding brackets, which WriteShop adds. A repeated id writes the same template again but
// still gets its own entry, so a list with duplicates can be tested.
std::string HatList(testkit::WorldFixture& fx, const std::vector<Item>& hats) {
  std::string list;
  for (const Item& h : hats) {
    fx.content().Write("templates/Hats/" + h.id + ".json",
                       R"({"kind":"template","root":{"name":")" + h.id +
                           R"(","components":[{"type":"Hat","fields":{"_id":")" + h.id + R"("}}]}})");
    // The comma goes in front of an entry unless the list is still empty, since JSON allows no
    // trailing comma. The icon path ends in the id, and the tests read the id back from there.
    list += std::string(list.empty() ? "" : ",") + R"({"_icon":"icons/)" + h.id + R"(","_isUnlocked":)" +
            Bool(h.unlocked) + R"(,"_isExclusive":)" + Bool(h.exclusive) + R"(,"_hat":"templates/Hats/)" + h.id + "\"}";
  }
  return list;
}

// Works like HatList, but the levelType argument gives the whole list its kind: WriteShop passes 0
// for the ground list and 1 for the air list. The object names Shape and HatPoint must stay,
// because the tests look up the worn hat under Shape/HatPoint.
std::string MonsterList(testkit::WorldFixture& fx, const std::vector<Item>& monsters, int levelType) {
  std::string list;
  for (const Item& m : monsters) {
    // A monster with a hat point, so the display's hat shows.
    fx.content().Write("templates/Glorms/" + m.id + ".json",
                       R"({"kind":"template","root":{"name":")" + m.id + R"(","components":[
        {"type":"FakeGlorm","fields":{"_id":")" + m.id + R"(","_levelType":)" + std::to_string(levelType) + R"(}},
        {"type":"GlormHatSwitcher","fields":{"_shapes":["@shape"]}}],
      "children":[{"name":"Shape","components":[{"type":"Shape","id":"shape","fields":{"_hatPoint":"@point"}}],
        "children":[{"name":"HatPoint","id":"point"}]}]}})");
    list += std::string(list.empty() ? "" : ",") + R"({"_icon":"icons/)" + m.id + R"(","_isUnlocked":)" +
            Bool(m.unlocked) + R"(,"_isExclusive":)" + Bool(m.exclusive) + R"(,"_glorm":"templates/Glorms/)" + m.id + "\"}";
  }
  return list;
}

// The focus frame starts inactive and the toggle off, so a fresh cell shows neither highlight nor
// selection. The icon is no raycast target, so it does not take touches meant for the button's
// background.
constexpr const char* CellTemplate = R"({"kind":"template","root":{"name":"Cell","components":[
  {"type":"RectTransform","fields":{"_anchorMin":[0,1],"_anchorMax":[0,1],"_sizeDelta":[148,148]}},
  {"type":"UIImage","id":"bg"},{"type":"Button","id":"btn","fields":{"_targetGraphic":"@bg"}},
  {"type":"ProductCell","fields":{"_selectButton":"@btn","_iconImage":"@icon","_toggle":"@tg","_background":"@bg",
    "_focus":"@focus","_colors":{"Selected":[0,1,0,1],"NotSelected":[1,1,1,1],"CantSelect":[0.5,0.5,0.5,1]}}}],
  "children":[
    {"name":"Focus","id":"focus","active":false,"components":[{"type":"RectTransform"}]},
    {"name":"Icon","components":[{"type":"RectTransform"},{"type":"UIImage","id":"icon","fields":{"_raycastTarget":false}}]},
    {"name":"Toggle","components":[{"type":"RectTransform"},{"type":"Toggle","id":"tg","fields":{"_isOn":false}}]}]}})";

// Four columns 160 apart starting at 80 put the cells at x 80, 240, 400 and 560, which fills the
// page width of 640. Cells 148 wide leave a gap of 12. Twelve cells make three rows, and 3 times
// 160 is the viewport's height of 480.
constexpr const char* PageTemplate = R"({"kind":"template","root":{"name":"Page","components":[
  {"type":"RectTransform","fields":{"_anchorMin":[0,0],"_anchorMax":[0,1],"_pivot":[0,0.5],"_sizeDelta":[640,0]}},
  {"type":"Page","fields":{"_columns":4,"_cellStep":[160,160],"_firstCell":[80,-80]}}]}})";

// Used by the scene's PagePointList through the path templates/Dot.
constexpr const char* DotTemplate = R"({"kind":"template","root":{"name":"Dot","components":[
  {"type":"RectTransform","fields":{"_sizeDelta":[20,20]}},{"type":"PagePoint"}]}})";

// The width 640 appears in the viewport, in the renderer's _pageWidth and in the page template;
// they have to change together, and the paging tests expect steps of 640 too. Inertia is off, so
// after a release only ScrollPages moves the content. The display and the shop's products name the
// same two asset files and so show the same lists. Object names form the paths the tests search,
// such as Canvas/RandomHat/Price, so renaming one breaks those lookups.
constexpr const char* Scene = R"({"kind":"scene","objects":[
  {"name":"Setup","components":[{"type":"LevelInitializer","id":"levels","fields":{"_levels":"assets/Levels"}}]},
  {"name":"Money","components":[{"type":"MoneyInitializer","id":"money"}]},
  {"name":"Display","components":[{"type":"GlormShopContainer","id":"display",
    "fields":{"_glormProducts":"assets/Monsters","_hatProducts":"assets/Hats"}},{"type":"GlormRotator"}]},
  {"name":"Shop","components":[
    {"type":"ShopProduct","id":"products","fields":{"_hatProducts":"assets/Hats","_glormProducts":"assets/Monsters"}},
    {"type":"Shop","id":"shop","fields":{"_productsRenderer":"@renderer","_scrollPages":"@pages","_moneyInitializer":"@money"}},
    {"type":"ShopInitializer","fields":{"_shop":"@shop","_levelInitializer":"@levels","_shopProduct":"@products",
      "_glormContainer":"@display"}}]},
  {"name":"Canvas","components":[{"type":"RectTransform"},{"type":"Canvas"},
    {"type":"CanvasScaler","fields":{"_referenceResolution":[720,1280],"_matchWidthOrHeight":0.5}}],
   "children":[
    {"name":"Viewport","components":[{"type":"RectTransform","fields":{"_sizeDelta":[640,480]}},
      {"type":"UIImage","fields":{"_color":[1,1,1,0]}},
      {"type":"ScrollRect","fields":{"_content":"@content","_vertical":false,"_inertia":false}},
      {"type":"ScrollPages","id":"pages","fields":{"_content":"@content"}}],
     "children":[{"name":"Content","components":[{"type":"RectTransform","id":"content",
       "fields":{"_anchorMin":[0,0],"_anchorMax":[1,1],"_pivot":[0,0.5]}}]}]},
    {"name":"Dots","components":[{"type":"RectTransform"},
      {"type":"PagePointList","id":"dots","fields":{"_scrollPages":"@pages","_template":"templates/Dot"}}]},
    {"name":"Grid","components":[{"type":"ProductsRenderer","id":"renderer","fields":{"_container":"@content",
      "_productCellTemplate":"templates/Cell","_pageTemplate":"templates/Page","_pagePointList":"@dots","_pageWidth":640}}]},
    {"name":"RandomHat","components":[{"type":"RectTransform"},{"type":"UIImage"},{"type":"Button"},
      {"type":"RandomButton","id":"randomHat","fields":{"_priceText":"@hatPrice"}}],
     "children":[{"name":"Price","components":[{"type":"RectTransform"},{"type":"Text","id":"hatPrice"}]}]},
    {"name":"RandomMonster","components":[{"type":"RectTransform"},{"type":"UIImage"},{"type":"Button"},
      {"type":"RandomButton","id":"randomMonster","fields":{"_priceText":"@monsterPrice"}}],
     "children":[{"name":"Price","components":[{"type":"RectTransform"},{"type":"Text","id":"monsterPrice"}]}]},
    {"name":"Video","components":[{"type":"RectTransform"},{"type":"UIImage"},{"type":"Button","id":"video"}]},
    {"name":"Type","components":[{"type":"RectTransform"},{"type":"Text","id":"type"}]},
    {"name":"Kind","components":[{"type":"RectTransform"},{"type":"Text","id":"kind"}]},
    {"name":"MonstersTab","components":[{"type":"RectTransform"},{"type":"UIImage","id":"monstersTab"}]},
    {"name":"HatsTab","components":[{"type":"RectTransform"},{"type":"UIImage","id":"hatsTab"}]},
    {"name":"Added","active":false,"components":[{"type":"RectTransform"},
      {"type":"AddedElement","id":"added","fields":{"_hatImage":"@addedIcon","_getButton":"@get"}}],
     "children":[{"name":"Icon","components":[{"type":"RectTransform"},{"type":"UIImage","id":"addedIcon"}]},
                 {"name":"Get","id":"get","active":false,"components":[{"type":"RectTransform"}]}]},
    {"name":"Balance","components":[{"type":"ShopMoneyEffect","fields":{"_shop":"@shop"}}]},
    {"name":"View","components":[{"type":"ShopView","fields":{"_shop":"@shop","_randomHatButton":"@randomHat",
      "_randomMonsterButton":"@randomMonster","_adsButton":"@video","_addedElement":"@added","_productType":"@type",
      "_glormLevelType":"@kind","_glormTab":"@monstersTab","_hatsTab":"@hatsTab","_openScale":[1.2,1.2,1],
      "_closeScale":[1,1,1],"_openTab":[1,0.5,0,1],"_closeTab":[0.5,0.5,0.5,1]}}]},
    {"name":"Controller","components":[{"type":"ShopCanvas","id":"canvas","fields":{"_shop":"@shop"}}]}]}]})";

}  // namespace

std::vector<Item> Hats(int n) {
  std::vector<Item> hats;
  // Counts from 1 so that the first id is H1; an n of 0 gives an empty list. The flags keep their
  // false defaults.
  for (int i = 1; i <= n; ++i) hats.push_back({"H" + std::to_string(i)});
  return hats;
}

void WriteShop(testkit::WorldFixture& fx, const ShopContent& c) {
  fx.content().Write("assets/Hats.json",
                     R"({"kind":"asset","type":"HatProducts","fields":{"_hats":[)" + HatList(fx, c.hats) + "]}}");
  // The list an item stands in decides its kind: ground monsters get level type 0 and air monsters
  // 1.
  fx.content().Write("assets/Monsters.json", R"({"kind":"asset","type":"GlormProducts","fields":{"_ground":[)" +
                                                 MonsterList(fx, c.ground, 0) + R"(],"_air":[)" +
                                                 MonsterList(fx, c.air, 1) + "]}}");
  // The level's kind is stored in the road template, not in the level list. A levelType of 0 makes
  // the shop show Only Ground and 1 makes it show Only Air.
  fx.content().Write("templates/Road.json", R"({"kind":"template","root":{"name":"Road","components":[
    {"type":"FakeRoad","fields":{"_levelType":)" + std::to_string(c.levelType) + "}}]}}");
  // The only level, so the player is on it whatever progress is stored.
  fx.content().Write("assets/Levels.json",
                     R"({"kind":"asset","type":"Levels","fields":{"_levels":[{"_road":"templates/Road"}]}})");
  fx.content().Write("templates/Cell.json", CellTemplate);
  fx.content().Write("templates/Page.json", PageTemplate);
  fx.content().Write("templates/Dot.json", DotTemplate);
  fx.content().Write("scenes/Shop.json", Scene);
}

// Writes nothing itself, so a test can load the same content again after a restart. Pointers found
// in an earlier scene have to be looked up anew afterwards.
bool LoadShop(testkit::WorldFixture& fx, std::string* error) { return fx.world().LoadSceneNow("Shop", error); }

}  // namespace shoptest

using shoptest::FakeRoad;
// The using declaration above lets the macro take the bare name, the same one the road template
// gives as its type.
ENGINE_REGISTER_COMPONENT(FakeRoad)
