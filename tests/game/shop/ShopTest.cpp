/*
 * Plays the shop from end to end: tabs, taps on cells, random purchases, stored records and the
 * monster on display. A test puts records into PlayerPrefs first and then calls Load, which writes
 * the content, loads the scene and connects the shop's signals to a text log. After that it drives
 * the shop through its public calls or button presses, lets frames run where an animation matters,
 * and compares short text snapshots and the exact stored strings. A purchase is charged and stored
 * at once, while the won product is selected only when its animation ends.
 */
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/input/InputInjector.h>
#include <engine/platform/Application.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>
#include <game/economy/Money.h>
#include <game/economy/MoneyInitializer.h>
#include <game/shop/AddedElement.h>
#include <game/shop/GlormProducts.h>
#include <game/shop/GlormShopContainer.h>
#include <game/shop/HatProducts.h>
#include <game/shop/Page.h>
#include <game/shop/PagePoint.h>
#include <game/shop/PagePointList.h>
#include <game/shop/ProductCell.h>
#include <game/shop/ProductsRenderer.h>
#include <game/shop/ScrollPages.h>
#include <game/shop/Shop.h>
#include <game/shop/ShopCanvas.h>
#include <game/shop/ShopView.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ShopKit.h"
#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

using engine::PlayerPrefs;
using namespace game;
using namespace shoptest;

namespace {

// The draw, its 5 to 9 hops and the three flashes of the won cell last at most 2.35 s.
constexpr float AnimationSeconds = 2.5f;

class ShopScene : public ::testing::Test {
 protected:
  void Load(const ShopContent& c) {
    WriteShop(fx, c);
    Reload();
  }
  // Separate from Load so that a test can open the shop again after a restart without rewriting
  // the content. It renews the pointers and connections, but the log keeps what it already holds.
  void Reload() {
    std::string error;
    ASSERT_TRUE(LoadShop(fx, &error)) << error;
    shop = engine::FindObjectOfType<Shop>();
    renderer = engine::FindObjectOfType<ProductsRenderer>();
    dots = engine::FindObjectOfType<PagePointList>();
    // Drops the connections to the previous scene's shop before the new ones are made.
    _links.clear();
    // Each handler adds its word and a space, so expected logs end in a space and also prove the
    // order of the signals.
    _links.push_back(shop->NotEnoughMoney.Connect([this] { log += "NotEnoughMoney "; }));
    _links.push_back(shop->RandomHatAnimationStarting.Connect([this] { log += "HatStarting "; }));
    _links.push_back(shop->RandomHatAnimationEnded.Connect([this](const std::string& icon) { log += "HatEnded(" + icon + ") "; }));
    _links.push_back(shop->RandomMonsterAnimationStarting.Connect([this] { log += "MonsterStarting "; }));
    _links.push_back(
        shop->RandomMonsterAnimationEnded.Connect([this](const std::string& icon) { log += "MonsterEnded(" + icon + ") "; }));
    // The first frame runs only after the signals are connected, so nothing it reports is lost.
    fx.Tick();
  }
  std::string Text(const char* object) { return testkit::Get<engine::Text>(fx, object)->text(); }
  HatProducts& hats() { return *engine::Resources::LoadAt<HatProducts>("assets/Hats"); }
  GlormProducts& monsters() { return *engine::Resources::LoadAt<GlormProducts>("assets/Monsters"); }
  int Balance() { return engine::FindObjectOfType<MoneyInitializer>()->Initialize()->Value(); }
  /// The ids of the tab's cells, "+" owned, "*" selected, "x" not selectable.
  std::string Cells() {
    std::string out;
    for (const auto& ref : shop->currentTabProductCells()) {
      ProductCell* cell = ref.get();
      const std::string& icon = cell->Product()->icon();
      // Keeps what follows the last slash, so icons/H1 gives H1. An owned and selected cell that
      // cannot be chosen on this level reads A1+*x, and every cell ends in a space.
      out += icon.substr(icon.rfind('/') + 1) + (cell->IsUnlocked() ? "+" : "") +
             (cell->Product()->isSelected() ? "*" : "") + (cell->canSelect() ? "" : "x") + " ";
    }
    return out;
  }
  // Gives the displayed monster and its visible hat, such as G1:H3. With no monster on display it
  // returns a fixed text instead of failing.
  std::string WornHat() {
    GameObject* monster = engine::FindObjectOfType<GlormShopContainer>()->character();
    if (!monster) return "(no monster)";
    engine::Transform* point = monster->transform()->Find("Shape/HatPoint");
    std::string out;
    // Only active children count, so a hat that is hidden but still attached is left out. Two
    // visible hats would run together as H1H3 and fail the comparison.
    for (int i = 0; i < point->childCount(); ++i)
      if (point->GetChild(i)->gameObject()->activeSelf()) {
        const std::string& hat = point->GetChild(i)->gameObject()->name();
        // Cuts the name at the first bracket, so a suffix on an instance's name does not matter;
        // without a bracket the whole name stays.
        out += hat.substr(0, hat.find('('));
      }
    std::string name = monster->name();
    name = name.substr(0, name.find('('));
    return name + ":" + out;
  }

  using GameObject = engine::GameObject;
  testkit::WorldFixture fx;
  Shop* shop = nullptr;
  ProductsRenderer* renderer = nullptr;
  PagePointList* dots = nullptr;
  std::string log;

 private:
  // Declared after the log and the world, so the connections go first when the fixture is
  // destroyed.
  std::vector<engine::Connection> _links;
};

TEST_F(ShopScene, OpensOnTheMonsterTabWithTheLevelsKindSelectable) {
  Load({Hats(3)});
  EXPECT_EQ(shop->currentTab(), ShopTab::Glorm);
  // A1 is selected and yet not selectable: ground and air each keep their own choice, and this
  // level is a ground level.
  EXPECT_EQ(Cells(), "G1+* G2 A1+*x A2x ");
  EXPECT_EQ(Text("Canvas/Type"), "Monsters");
  EXPECT_EQ(Text("Canvas/Kind"), "Only Ground");
  EXPECT_FALSE(testkit::Find(fx, "Canvas/RandomHat")->activeSelf());
  EXPECT_EQ(WornHat(), "G1:H1");
  EXPECT_EQ(fx.errorCount(), 0);

  testkit::Get<ShopCanvas>(fx, "Canvas/Controller")->OpenTabWithHat();
  // The content flags no hat as unlocked, so the marks on H1 show that the shop gives and selects
  // the first hat by itself.
  EXPECT_EQ(Cells(), "H1+* H2 H3 ");
  EXPECT_EQ(Text("Canvas/Type"), "Hats");
  EXPECT_EQ(Text("Canvas/Kind"), "");
  EXPECT_TRUE(testkit::Find(fx, "Canvas/RandomHat")->activeSelf());
  EXPECT_EQ(Text("Canvas/RandomHat/Price"), "500");
  // The open tab's button grows and takes its colour.
  fx.RunFor(3);
  auto* hatsTab = testkit::Get<engine::UIImage>(fx, "Canvas/HatsTab");
  // These are the view's _openScale and _openTab values from the scene; the closed tab's red is
  // 0.5 from _closeTab.
  EXPECT_EQ(hatsTab->transform()->localScale(), engine::Vector3(1.2f, 1.2f, 1));
  EXPECT_NEAR(hatsTab->color().g, 0.5f, 1e-3f);
  EXPECT_NEAR(hatsTab->color().b, 0.0f, 1e-3f);
  EXPECT_NEAR(testkit::Get<engine::UIImage>(fx, "Canvas/MonstersTab")->color().r, 0.5f, 1e-3f);
  EXPECT_FALSE(testkit::Get<ShopView>(fx, "Canvas/View")->transitionRunning());
}

TEST_F(ShopScene, OnAnAirLevelTheDisplayHoversAndOnlyAirMonstersCanBeSelected) {
  ShopContent c{Hats(1)};
  c.levelType = 1;
  Load(c);
  EXPECT_EQ(Text("Canvas/Kind"), "Only Air");
  EXPECT_EQ(Cells(), "G1+*x G2x A1+* A2 ");
  // An air level lifts the display by 1.5.
  EXPECT_EQ(engine::FindObjectOfType<GlormShopContainer>()->transform()->localPosition(), engine::Vector3(0, 1.5f, 0));
  EXPECT_EQ(WornHat(), "A1:H1");
  // A tap on a ground monster's cell reports nothing.
  ProductCell* ground = shop->currentTabProductCells()[0].get();
  // G1 is owned, so it is the level's kind alone that blocks this tap.
  ground->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(Cells(), "G1+*x G2x A1+* A2 ");
}

TEST_F(ShopScene, TappingAnOwnedHatSelectsItStoresItAndDressesTheMonster) {
  // Stored before Load, so the scene starts with H1 and H3 owned.
  PlayerPrefs::SetString(JsonSaveLoad::SavedHatsCollectionKey, R"({"_unlockedId":["H1","H3"],"_selectedId":"H1"})");
  Load({Hats(3)});
  testkit::Get<ShopCanvas>(fx, "Canvas/Controller")->OpenTabWithHat();
  shop->currentTabProductCells()[2]->GetComponent<engine::Button>()->Press();
  fx.Tick();
  EXPECT_EQ(Cells(), "H1+ H2 H3+* ");
  // The order of the owned ids stays as it was; only the selected id changes.
  EXPECT_EQ(StoredHats(), R"({"_unlockedId":["H1","H3"],"_selectedId":"H3"})");
  EXPECT_EQ(WornHat(), "G1:H3");
  // A locked hat cannot be chosen by a tap.
  shop->currentTabProductCells()[1]->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(Cells(), "H1+ H2 H3+* ");
}

TEST_F(ShopScene, RandomHatsCost500Then1000AndEveryRecordIsStoredByteForByteAcrossAKill) {
  StoreMoney(2000);
  Load({Hats(4)});
  auto* canvas = testkit::Get<ShopCanvas>(fx, "Canvas/Controller");
  canvas->OpenTabWithHat();
  EXPECT_EQ(shop->RandomHatPrice(), 500);

  shop->TryBuyRandomHat();
  // The product is stored before the animation; the button already shows the next price.
  const std::string won = Cells().substr(Cells().find('+', 3) - 2, 2);
  ASSERT_NE(won, "H1");
  EXPECT_EQ(log, "HatStarting ");
  EXPECT_EQ(Text("Canvas/RandomHat/Price"), "1000");
  EXPECT_FALSE(testkit::Get<engine::Button>(fx, "Canvas/RandomHat")->interactable());
  EXPECT_FALSE(testkit::Get<engine::Button>(fx, "Canvas/Video")->interactable());
  // 2000 less the first price of 500.
  EXPECT_EQ(StoredMoney(), R"({"_value":1500})");
  // The counter holds the number of the next purchase, and the price is 500 times it: 2 gives 1000
  // and 3 gives 1500.
  EXPECT_EQ(StoredHatCounter(), 2);
  // The won hat is already owned, but H1 stays selected until the animation ends.
  EXPECT_EQ(StoredHats(), R"({"_unlockedId":["H1",")" + won + R"("],"_selectedId":"H1"})");
  EXPECT_FALSE(shop->CanClose());
  // Closing during a purchase throws, so a caller has to ask CanClose first.
  EXPECT_THROW(shop->Close(), std::logic_error);

  fx.RunFor(AnimationSeconds);
  EXPECT_EQ(log, "HatStarting HatEnded(icons/" + won + ") ");
  EXPECT_EQ(StoredHats(), R"({"_unlockedId":["H1",")" + won + R"("],"_selectedId":")" + won + R"("})");
  EXPECT_EQ(WornHat(), "G1:" + won);
  EXPECT_TRUE(testkit::Find(fx, "Canvas/Added")->activeSelf());
  // The banner's get button ends the purchase's display.
  testkit::Get<AddedElement>(fx, "Canvas/Added")->OnGetButtonClick();
  EXPECT_TRUE(shop->CanClose());
  EXPECT_TRUE(testkit::Get<engine::Button>(fx, "Canvas/RandomHat")->interactable());
  EXPECT_TRUE(testkit::Get<engine::Button>(fx, "Canvas/Video")->interactable());

  shop->TryBuyRandomHat();
  // The second hat costs 1000, which leaves 500 of the 1500.
  EXPECT_EQ(StoredMoney(), R"({"_value":500})");
  EXPECT_EQ(StoredHatCounter(), 3);
  EXPECT_EQ(Text("Canvas/RandomHat/Price"), "1500");
  const std::string stored = StoredHats();
  // Searching backwards from position 0 can only match at the very start, so this checks the
  // prefix. The third id is random and stays open.
  EXPECT_EQ(stored.rfind(R"({"_unlockedId":["H1",")" + won + R"(",")", 0), 0u) << stored;

  // Killed during the animation: the second hat is owned but was never selected.
  fx.Restart();
  EXPECT_EQ(StoredMoney(), R"({"_value":500})");
  EXPECT_EQ(StoredHatCounter(), 3);
  EXPECT_EQ(StoredHats(), stored);
  Reload();
  canvas = testkit::Get<ShopCanvas>(fx, "Canvas/Controller");
  canvas->OpenTabWithHat();
  EXPECT_EQ(shop->RandomHatPrice(), 1500);
  EXPECT_EQ(Balance(), 500);
  // Loading again must not select the hat after the fact or rewrite the record in another form.
  EXPECT_EQ(StoredHats(), stored);
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST_F(ShopScene, OnlyLockedProductsThatAreNotExclusiveAreEverDrawn) {
  StoreMoney(100000);
  // H2 is locked but exclusive and H4 is owned, which leaves H3 and H5 to be drawn.
  ShopContent c{{{"H1"}, {"H2", false, true}, {"H3"}, {"H4", true}, {"H5"}}};
  PlayerPrefs::SetString(JsonSaveLoad::SavedHatsCollectionKey, R"({"_unlockedId":["H1","H4"],"_selectedId":"H1"})");
  Load(c);
  auto* canvas = testkit::Get<ShopCanvas>(fx, "Canvas/Controller");
  canvas->OpenTabWithHat();
  for (int i = 0; i < 2; ++i) {
    shop->TryBuyRandomHat();
    fx.RunFor(AnimationSeconds);
    // Ends the purchase's display, so that the next round can buy and CanClose holds at the end.
    canvas->Open();
  }
  EXPECT_EQ(hats().collection().unlockedIds(), (std::vector<std::string>{"H1", "H4", "H3", "H5"}) ) << log;
  // Nothing left to draw: no charge, no count, no animation.
  const std::string money = StoredMoney();
  shop->TryBuyRandomHat();
  EXPECT_EQ(StoredMoney(), money);
  // The counter starts at 1 and two purchases raised it to 3; the refused third leaves it there.
  EXPECT_EQ(StoredHatCounter(), 3);
  EXPECT_TRUE(shop->CanClose());
  EXPECT_FALSE(hats().GetProductById("H2").isUnlocked());
}

TEST_F(ShopScene, ARandomMonsterOnAGroundLevelMayBeAnAirOneAndBecomesTheAirChoice) {
  StoreMoney(600);
  ShopContent c{Hats(1)};
  // With G2 exclusive and G1 and A1 owned, A2 is the only candidate, so the random draw has a
  // fixed result.
  c.ground = {{"G1", true}, {"G2", false, true}};
  c.air = {{"A1", true}, {"A2"}};
  Load(c);
  shop->TryBuyRandomMonster();
  EXPECT_EQ(log, "MonsterStarting ");
  EXPECT_EQ(StoredMonsterCounter(), 2);
  EXPECT_EQ(Text("Canvas/RandomMonster/Price"), "1000");
  // A tap during the draw would cut it short; it is ignored.
  shop->currentTabProductCells()[0]->GetComponent<engine::Button>()->Press();
  fx.RunFor(AnimationSeconds);
  EXPECT_EQ(log, "MonsterStarting MonsterEnded(icons/A2) ");
  // Only the air choice moves to A2; the ground choice stays G1.
  EXPECT_EQ(StoredMonsters(), R"({"_unlockedId":["G1","A1","A2"],"_selectedGroundId":"G1","_selectedAirId":"A2"})");
  EXPECT_EQ(Cells(), "G1+* G2 A1+x A2+*x ");
  EXPECT_EQ(WornHat(), "G1:H1") << "the display keeps the monster this level plays with";
  // 600 less the first monster price of 500.
  EXPECT_EQ(Balance(), 100);
}

TEST_F(ShopScene, WithTooLittleMoneyAHatShakesTheBalanceAndAMonsterDoesNothing) {
  StoreMoney(400);
  Load({Hats(3)});
  shop->TryBuyRandomMonster();
  // The monster purchase returns without a signal, while the hat purchase below reports the lack
  // of money.
  EXPECT_EQ(log, "");
  testkit::Get<ShopCanvas>(fx, "Canvas/Controller")->OpenTabWithHat();
  shop->TryBuyRandomHat();
  EXPECT_EQ(log, "NotEnoughMoney ");
  EXPECT_EQ(StoredMoney(), R"({"_value":400})");
  // The key must not exist at all, so a refused purchase does not write the counter even with its
  // starting value.
  EXPECT_FALSE(PlayerPrefs::HasKey(Shop::CountRandomHatsKey));
  EXPECT_EQ(StoredHats(), R"({"_unlockedId":["H1"],"_selectedId":"H1"})");
  EXPECT_TRUE(shop->CanClose());
}

TEST_F(ShopScene, TabsStayPutWhileAPurchaseIsShownAndTheOpenTabsButtonOnlyClearsTheFlags) {
  StoreMoney(5000);
  Load({Hats(3)});
  auto* canvas = testkit::Get<ShopCanvas>(fx, "Canvas/Controller");
  auto* view = testkit::Get<ShopView>(fx, "Canvas/View");
  shop->TryBuyRandomMonster();
  // Ignored, because the monster purchase above is still being shown.
  canvas->OpenTabWithHat();
  EXPECT_EQ(shop->currentTab(), ShopTab::Glorm);
  fx.RunFor(AnimationSeconds);
  testkit::Get<AddedElement>(fx, "Canvas/Added")->OnGetButtonClick();
  canvas->OpenTabWithHat();
  EXPECT_EQ(shop->currentTab(), ShopTab::Hats);

  // Lets the transition of the tab switch finish. Otherwise the later check could not tell a new
  // transition from the old one.
  fx.RunFor(3);
  ASSERT_FALSE(view->transitionRunning());
  // Kept to compare addresses: the same cell object after the call proves that the grid was not
  // built again.
  ProductCell* first = shop->currentTabProductCells()[0].get();
  shop->TryBuyRandomHat();
  EXPECT_FALSE(shop->CanOpenGlormTab()) << log << StoredMoney();
  canvas->OpenTabWithHat();
  // Same tab: nothing re-rendered, no transition, but the purchase's display is over.
  EXPECT_EQ(shop->currentTabProductCells()[0].get(), first);
  EXPECT_FALSE(view->transitionRunning());
  // No frame has run since the purchase, so it is the press on the open tab's button that cleared
  // the state, not the end of the animation.
  EXPECT_TRUE(shop->CanClose());
}

struct CounterCase {
  const char* name;
  // Puts the counter into PlayerPrefs, or does nothing for the absent case. A plain function
  // pointer is enough because the lambdas capture nothing.
  void (*store)();
  int price;
  bool warns;
};

// ShopScene already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StoredCounter : public ShopScene, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(StoredCounter, GivesASanePriceAndAWorkingShop) {
  // The counter has to be stored before Load, as the shop reads and checks it when it opens.
  GetParam().store();
  StoreMoney(100000);
  Load({Hats(3)});
  testkit::Get<ShopCanvas>(fx, "Canvas/Controller")->OpenTabWithHat();
  EXPECT_EQ(shop->RandomHatPrice(), GetParam().price);
  EXPECT_EQ(Text("Canvas/RandomHat/Price"), std::to_string(GetParam().price));
  bool warned = false;
  // The warning is recognised by the key's name in the log line, so its other wording may change.
  for (const std::string& line : fx.logLines()) warned = warned || line.find("CountRandomHatsKey") != std::string::npos;
  EXPECT_EQ(warned, GetParam().warns);
  shop->TryBuyRandomHat();
  EXPECT_EQ(StoredMoney(), "{\"_value\":" + std::to_string(100000 - GetParam().price) + "}");
  // Turns the price back into a count and adds the purchase: 1500 / 500 + 1 is 4. A bad value is
  // thereby replaced by a proper count, as 500 gives 2.
  EXPECT_EQ(StoredHatCounter(), GetParam().price / 500 + 1);
  EXPECT_EQ(fx.errorCount(), 0);
}

// Zero, negative, fractional and non-numeric values fall back to the first price with a warning.
// The text 2 still counts as a number and gives 1000, and an absent key is normal and stays
// silent.
INSTANTIATE_TEST_SUITE_P(
    Shop, StoredCounter,
    ::testing::Values(CounterCase{"Absent", [] {}, 500, false},
                      CounterCase{"Three", [] { PlayerPrefs::SetInt(Shop::CountRandomHatsKey, 3); }, 1500, false},
                      CounterCase{"Negative", [] { PlayerPrefs::SetInt(Shop::CountRandomHatsKey, -4); }, 500, true},
                      CounterCase{"Zero", [] { PlayerPrefs::SetInt(Shop::CountRandomHatsKey, 0); }, 500, true},
                      CounterCase{"NotANumber", [] { PlayerPrefs::SetString(Shop::CountRandomHatsKey, "many"); }, 500, true},
                      CounterCase{"NumberAsText", [] { PlayerPrefs::SetString(Shop::CountRandomHatsKey, "2"); }, 1000, false},
                      CounterCase{"Fraction", [] { PlayerPrefs::SetFloat(Shop::CountRandomHatsKey, 2.5f); }, 500, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopScene, AHatListRepeatingAnIdWarnsKeepsWhatIsOwnedAndStillSells) {
  StoreMoney(1000);
  PlayerPrefs::SetString(JsonSaveLoad::SavedHatsCollectionKey, R"({"_unlockedId":["H1","H2"],"_selectedId":"H2"})");
  // H2 stands in the list twice, and both entries point to the same template.
  Load({{{"H1"}, {"H2"}, {"H2"}, {"H3"}}});
  bool warned = false;
  for (const std::string& line : fx.logLines()) warned = warned || line.find("repeats the id 'H2'") != std::string::npos;
  EXPECT_TRUE(warned);
  testkit::Get<ShopCanvas>(fx, "Canvas/Controller")->OpenTabWithHat();
  // The repeated entry gets no cell of its own, and the stored ownership and selection of H2
  // survive.
  EXPECT_EQ(Cells(), "H1+ H2+* H3 ");
  EXPECT_EQ(WornHat(), "G1:H2");
  // H3 is the only locked hat, so the result of the draw is known.
  shop->TryBuyRandomHat();
  fx.RunFor(AnimationSeconds);
  EXPECT_EQ(StoredHats(), R"({"_unlockedId":["H1","H2","H3"],"_selectedId":"H3"})");
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST_F(ShopScene, AStoredMonsterThatNoLongerExistsFallsBackToTheFirstOwnedOne) {
  PlayerPrefs::SetString(JsonSaveLoad::SavedGlormCollectionKey,
                         R"({"_unlockedId":["G1","Gone"],"_selectedGroundId":"Gone","_selectedAirId":"A1"})");
  Load({Hats(1)});
  // A1 is missing from the stored ids but counts as owned through the asset's flag. The ground
  // choice falls back to G1, the first owned ground monster, and the air choice stays.
  EXPECT_EQ(Cells(), "G1+* G2 A1+*x A2x ");
  EXPECT_EQ(WornHat(), "G1:H1");
  // The unknown id stays stored: a later version that brings the monster back finds it owned.
  EXPECT_EQ(StoredMonsters(), R"({"_unlockedId":["G1","Gone"],"_selectedGroundId":"G1","_selectedAirId":"A1"})");
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST_F(ShopScene, TheTestersResetLocksEveryHatButTheFirstAndResetsThePrice) {
  StoreMoney(5000);
  Load({Hats(3)});
  testkit::Get<ShopCanvas>(fx, "Canvas/Controller")->OpenTabWithHat();
  shop->TryBuyRandomHat();
  fx.RunFor(AnimationSeconds);
  testkit::Get<AddedElement>(fx, "Canvas/Added")->OnGetButtonClick();
  // Goes through the IHatsLock interface, the way a caller that knows only that interface would.
  static_cast<IHatsLock*>(shop)->LockAllHats();
  // The hat won above was selected, so locking it has to move the selection back to H1 as well.
  EXPECT_EQ(Cells(), "H1+* H2 H3 ");
  // The price follows the purchase counter, so the reset has to put that back to its start too.
  EXPECT_EQ(shop->RandomHatPrice(), 500);
  EXPECT_EQ(StoredHats(), R"({"_unlockedId":["H1"],"_selectedId":"H1"})");
  EXPECT_EQ(WornHat(), "G1:H1");
}

}  // namespace

namespace {

TEST_F(ShopScene, ADragAcrossTheUpperHalfTurnsTheDisplayAndOneBelowLeavesIt) {
  Load({Hats(1)});
  // The screen size is shared by the whole program rather than owned by the fixture, so it is kept
  // here and restored at the end.
  const engine::Vector2Int screen = engine::Application::screenSize();
  engine::Application::SetScreenSize({720, 1280});
  engine::Transform* display = engine::FindObjectOfType<GlormShopContainer>()->transform();
  const float start = display->localEulerAngles().y;
  // Press and move get a frame apiece, so the display sees the touch begin before it travels; two
  // more frames follow the release to let it settle.
  auto drag = [&](engine::Vector2 from, float dx) {
    engine::InputInjector::PressTouch(1, from);
    fx.Tick();
    engine::InputInjector::MoveTouch(1, {from.x + dx, from.y});
    fx.Tick();
    engine::InputInjector::ReleaseTouch(1, {from.x + dx, from.y});
    fx.Tick(2);
  };
  // Touch positions count from the bottom: y 1000 is in the upper half.
  drag({200, 1000}, 40);
  // Moving 40 to the right turns the display by -40 degrees. The remainder removes full turns:
  // starting at 0, an angle reported as 320 differs from -40 by 360, which counts as 0.
  EXPECT_NEAR(std::remainder(display->localEulerAngles().y - (start - 40), 360.0f), 0, 0.01f);
  const float turned = display->localEulerAngles().y;
  // With a height of 1280 the middle is at 640, so y 300 lies in the lower half, where even a
  // longer drag must not turn the display.
  drag({200, 300}, 80);
  EXPECT_NEAR(display->localEulerAngles().y, turned, 0.01f);
  engine::Application::SetScreenSize(screen);
}

}  // namespace
