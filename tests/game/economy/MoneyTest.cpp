/*
 * Checks the wallet, the separate count of coins earned on a level, and the components that show
 * or forward them. The first tests use a bare Money and log its events; the later ones load a JSON
 * scene where MoneyInitializer hands one shared wallet to the hub and the views. Changes travel
 * from the wallet through ValueChanged and SoftSpent to those listeners. Balances reach a later
 * scene through the store, so an amount that was not saved is lost to it.
 */
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/ui/Text.h>
#include <game/economy/Money.h>
#include <game/economy/MoneyInitializer.h>
#include <game/economy/MoneyOnLevel.h>
#include <game/economy/MoneyOnLevelView.h>
#include <game/economy/MoneyView.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/LevelEvents.h>
#include <gmock/gmock.h>

#include <stdexcept>

#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

using engine::PlayerPrefs;
using namespace game;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Strings = std::vector<std::string>;

/// Writes down what a wallet raises, with the balance each subscriber would read.
struct WalletLog {
  // Keeps a reference to the wallet, so the wallet has to outlive the log. The tests declare the
  // log after the wallet, which destroys it first.
  explicit WalletLog(Money& m) : money(m) {
    money.ValueChanged.Subscribe(this, &WalletLog::OnChanged);
    money.SoftSpent.Subscribe(this, &WalletLog::OnSpent);
  }
  // Unsubscribing names the same object and method pairs as the constructor, so the wallet is left
  // with no callback into a dead log.
  ~WalletLog() {
    money.ValueChanged.Unsubscribe(this, &WalletLog::OnChanged);
    money.SoftSpent.Unsubscribe(this, &WalletLog::OnSpent);
  }
  void OnChanged() { entries.push_back("changed " + std::to_string(money.Value())); }
  void OnSpent(int amount) { entries.push_back("spent " + std::to_string(amount) + " at " + std::to_string(money.Value())); }
  Money& money;
  Strings entries;
};

// The what() of the argument-out-of-range error, or "" when none was thrown.
template <class F>
std::string OutOfRange(F&& f) {
  // Other exception types pass through and fail the test. The message is compared exactly, and the
  // cases expect it to be just the name of the refused argument, such as "value".
  try {
    f();
  } catch (const std::out_of_range& e) {
    return e.what();
  }
  return "";
}

// Both events fire after the balance has dropped: spending 12 of 30 logs "changed 18" and then
// "spent 12 at 18". Spending 0 still raises both, while a refused spend of 31 leaves 30 and raises
// neither.
TEST(MoneyTest, SpendTakesUpToTheBalanceAndRaisesChangedBeforeSpent) {
  struct Case {
    const char* name;
    int balance, spend;
    std::string error;  // "" when the spend goes through
    int after;
    Strings events;
  };
  const std::vector<Case> cases = {
      {"exactly the balance", 30, 30, "", 0, {"changed 0", "spent 30 at 0"}},
      {"less than the balance", 30, 12, "", 18, {"changed 18", "spent 12 at 18"}},
      {"nothing", 30, 0, "", 30, {"changed 30", "spent 0 at 30"}},
      {"one more than the balance", 30, 31, "value", 30, {}},
      {"anything from an empty wallet", 0, 1, "value", 0, {}},
  };
  for (const auto& c : cases) {
    Money money;
    money.Add(c.balance);
    // Attached after the opening Add, so that deposit's own change event stays out of the expected
    // entries.
    WalletLog log(money);
    EXPECT_EQ(OutOfRange([&] { money.Spend(c.spend); }), c.error) << c.name;
    EXPECT_EQ(money.Value(), c.after) << c.name;
    EXPECT_EQ(log.entries, c.events) << c.name;
  }
}

// Unlike Spend, Add has no lower bound: 5 + 0 - 8 leaves -3. Adding 0 raises the event again with
// the same balance, hence "changed 5" twice.
TEST(MoneyTest, AddTakesAnyAmountAndRaisesChangedOnly) {
  Money money;
  WalletLog log(money);
  money.Add(5);
  money.Add(0);
  money.Add(-8);
  EXPECT_EQ(money.Value(), -3);
  EXPECT_THAT(log.entries, ElementsAre("changed 5", "changed 5", "changed -3"));
}

TEST(MoneyTest, TheRecordIsOneCompactMemberAndSurvivesARestart) {
  testkit::WorldFixture fx;
  fx.content().Write("scenes/Shop.json",
                     R"({"kind":"scene","objects":[{"name":"Money","components":[{"type":"MoneyInitializer"}]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Shop"));
  auto* initializer = engine::FindObjectOfType<MoneyInitializer>();
  ASSERT_NE(initializer, nullptr);
  std::shared_ptr<Money> money = initializer->Initialize();
  EXPECT_EQ(money->Value(), 0) << "a fresh install";
  EXPECT_FALSE(PlayerPrefs::HasKey(JsonSaveLoad::SavedMoneyKey)) << "building the wallet saves nothing";

  money->Add(1234);
  JsonSaveLoad store;
  money->Save(store);
  EXPECT_EQ(PlayerPrefs::GetString(JsonSaveLoad::SavedMoneyKey), R"({"_value":1234})");

  // The initializer found above belongs to the world before the restart, so it is looked up again.
  // The 1234 can then come back through the saved record.
  fx.Restart();
  ASSERT_TRUE(fx.world().LoadSceneNow("Shop"));
  EXPECT_EQ(engine::FindObjectOfType<MoneyInitializer>()->Initialize()->Value(), 1234);
}

class MoneySceneTest : public ::testing::Test {
 protected:
  // The placeholder texts "-" and "laid out" reveal whether a view has written its label yet.
  // Balance2 starts inactive so that a test can choose when its view is enabled.
  MoneySceneTest() {
    fx.content().Write("scenes/Level.json", R"({"kind":"scene","objects":[
      {"name":"Money","components":[{"type":"MoneyInitializer","id":"money"},{"type":"MoneyOnLevel","id":"coins"}]},
      {"name":"Hub","components":[{"type":"LevelEvents","fields":{"_moneyInitializer":"@money"}}]},
      {"name":"Balance","components":[{"type":"RectTransform"},{"type":"Text","id":"balanceText","fields":{"_text":"-"}},
        {"type":"MoneyView","fields":{"_moneyInitializer":"@money","_text":"@balanceText"}}]},
      {"name":"Balance2","active":false,"components":[{"type":"RectTransform"},
        {"type":"Text","id":"balanceText2","fields":{"_text":"-"}},
        {"type":"MoneyView","fields":{"_moneyInitializer":"@money","_text":"@balanceText2"}}]},
      {"name":"Coins","components":[{"type":"RectTransform"},{"type":"Text","id":"coinsText","fields":{"_text":"laid out"}},
        {"type":"MoneyOnLevelView","fields":{"_money":"@coins","_text":"@coinsText","_stringBeforeText":"x"}}]}]})");
  }

  // May be called again within a test: it replaces the scene and refreshes both raw pointers.
  // Wallets are held by shared_ptr and can outlast the scene they came from.
  void Load() {
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneNow("Level", &error)) << error;
    initializer = engine::FindObjectOfType<MoneyInitializer>();
    coins = engine::FindObjectOfType<MoneyOnLevel>();
  }
  std::string TextOf(const char* object) { return testkit::Get<engine::Text>(fx, object)->text(); }

  testkit::WorldFixture fx;
  MoneyInitializer* initializer = nullptr;
  MoneyOnLevel* coins = nullptr;
};

TEST_F(MoneySceneTest, OneWalletPerSceneLoadedAfreshByTheNext) {
  PlayerPrefs::SetString(JsonSaveLoad::SavedMoneyKey, R"({"_value":70})");
  Load();
  std::shared_ptr<Money> wallet = initializer->Initialize();
  EXPECT_EQ(initializer->Initialize(), wallet);
  // InitializeWallet gives the same object through its interface; the cast makes both sides
  // IWallet addresses before they are compared.
  EXPECT_EQ(&initializer->InitializeWallet(), static_cast<IWallet*>(wallet.get()));
  EXPECT_EQ(wallet->Value(), 70);
  wallet->Add(5);  // not saved

  // The new scene reads the stored 70, while the unsaved 5 exists just in the old wallet, which
  // still says 75.
  Load();
  std::shared_ptr<Money> next = initializer->Initialize();
  EXPECT_NE(next, wallet);
  EXPECT_EQ(next->Value(), 70);
  EXPECT_EQ(wallet->Value(), 75) << "a holder of the old scene's wallet keeps a valid object";
}

TEST_F(MoneySceneTest, TheHubForwardsEverySpendOfTheScenesWallet) {
  Load();
  auto* hub = engine::FindObjectOfType<LevelEvents>();
  Strings spent;
  hub->SoftSpent.Subscribe([&](int amount) { spent.push_back(std::to_string(amount)); });
  std::shared_ptr<Money> wallet = initializer->Initialize();
  wallet->Add(100);
  wallet->Spend(40);
  wallet->Spend(60);
  EXPECT_THAT(spent, ElementsAre("40", "60"));

  // The wallet is empty by now (100 - 40 - 60), so it gets 10 more to make the next spend a valid
  // one that the hub could have forwarded.
  hub->SetEnabled(false);
  wallet->Add(10);
  wallet->Spend(10);
  EXPECT_EQ(spent.size(), 2u) << "a disabled hub no longer listens";
}

TEST_F(MoneySceneTest, ViewsShowTheBalanceAndASecondViewRefreshesEveryListener) {
  PlayerPrefs::SetString(JsonSaveLoad::SavedMoneyKey, R"({"_value":1500})");
  Load();
  EXPECT_EQ(TextOf("Balance"), "1500") << "shown as soon as the view is enabled";
  std::shared_ptr<Money> wallet = initializer->Initialize();
  wallet->Spend(499);
  EXPECT_EQ(TextOf("Balance"), "1001") << "a plain number, no separators";

  int refreshes = 0;
  auto token = wallet->ValueChanged.Subscribe([&] { ++refreshes; });
  // Enabling a view raises the shared wallet's ValueChanged, which also reaches listeners that
  // were already there. A listener must not take the event as proof that the balance moved: it
  // stays 1001.
  testkit::Find(fx, "Balance2")->SetActive(true);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(TextOf("Balance2"), "1001");
  EXPECT_EQ(wallet->Value(), 1001);
  // The callback refers to a local counter, so it is removed before that counter goes out of
  // scope.
  wallet->ValueChanged.Unsubscribe(token);
}

// The label follows ValueChanged: 3 shows "x3", times 4 "x12", times 0 "x0". Those three accepted
// calls are the three counted changes; the two refused ones add none and leave the value at 3.
TEST_F(MoneySceneTest, LevelCoinsRefuseNegativeArgumentsAndTheirLabelWaitsForAChange) {
  Load();
  EXPECT_EQ(coins->Value(), 0);
  EXPECT_EQ(TextOf("Coins"), "laid out") << "enabling does not refresh the label";
  int changes = 0;
  auto token = coins->ValueChanged.Subscribe([&] { ++changes; });

  coins->Add(3);
  EXPECT_EQ(TextOf("Coins"), "x3");
  EXPECT_EQ(OutOfRange([&] { coins->Add(-1); }), "value");
  EXPECT_EQ(OutOfRange([&] { coins->Multiply(-1); }), "multiplier");
  EXPECT_EQ(coins->Value(), 3);
  EXPECT_EQ(changes, 1) << "a refused change raises nothing";
  coins->Multiply(4);
  EXPECT_EQ(TextOf("Coins"), "x12");
  coins->Multiply(0);
  EXPECT_EQ(coins->Value(), 0);
  EXPECT_EQ(TextOf("Coins"), "x0");
  EXPECT_EQ(changes, 3);
  coins->ValueChanged.Unsubscribe(token);

  EXPECT_EQ(initializer->Initialize()->Value(), 0) << "level coins never reach the wallet by themselves";
}

}  // namespace
