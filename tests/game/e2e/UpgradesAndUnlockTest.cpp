// The shipped level scenes sell the two upgrades, put the selected hat on the monster and
// run the monster earned by wins to its unlock menu.
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <game/economy/UpgradeButtonView.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/monster/GlormContainer.h>
#include <game/shop/Hat.h>
#include <game/shop/NewMonster.h>
#include <gtest/gtest.h>

#include <vector>

#include "testkit/WorldFixture.h"

using engine::PlayerPrefs;
using namespace game;

namespace {

// The part after the underscored name is the same id the unlock test later looks for as
// `_selectedGroundId`, so the two strings must change together.
constexpr const char* EarnedGroundCountKey = "_savedLevelsCompletedKey9a7d3e52-0c41-4b86-a2f9-6e1b5c8d7f30";

// Gathers root by root, so the result follows the order of the scene's roots, and it is empty when
// no object carries a T.
template <class T>
std::vector<T*> InScene(testkit::WorldFixture& fx) {
  std::vector<T*> out;
  for (engine::GameObject* root : fx.world().activeScene()->roots())
    for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
  return out;
}

TEST(ShippedUpgrades, Level1SellsBothUpgradesForItsWalletAndTheMonsterWearsTheFirstHat) {
  testkit::WorldFixture fx(true);
  // Both prefs are written before the scene loads, so whatever its components read while loading
  // already finds them.
  PlayerPrefs::SetString(JsonSaveLoad::SavedMoneyKey, R"({"_value":130})");
  PlayerPrefs::SetInt("CounterHelper", 2);  // two paid wins: the start menu shows the buttons
  std::string error;
  ASSERT_TRUE(fx.world().LoadSceneNow("Level1", &error)) << error;
  fx.Tick(3);
  std::vector<UpgradeButtonView*> buttons = InScene<UpgradeButtonView>(fx);
  ASSERT_EQ(buttons.size(), 2u);
  // Pressed directly on the component, without a touch, so this does not show that a player could
  // reach the buttons.
  for (UpgradeButtonView* view : buttons) view->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(PlayerPrefs::GetString(JsonSaveLoad::SavedUpgradesKey),
            R"({"_forceMultiplierUpgrades":2,"_coinMultiplierUpgrades":2})");
  // The two presses together cost 120: 130 - 120 = 10.
  EXPECT_EQ(PlayerPrefs::GetString(JsonSaveLoad::SavedMoneyKey), R"({"_value":10})");
  // Both upgrades stand at 2 by now, so the label is the same whichever of the two comes first in
  // the list.
  EXPECT_EQ(buttons[0]->transform()->Find("Level")->gameObject()->GetComponent<engine::Text>()->text(), "Level 2");

  engine::Transform* monster = engine::FindObjectOfType<GlormContainer>()->GlormTransform();
  ASSERT_NE(monster, nullptr);
  std::vector<Hat*> hats = monster->gameObject()->GetComponentsInChildren<Hat>(true);
  EXPECT_EQ(hats.size(), 3u) << "one cap on each of the three shapes";
  // The test writes no hat record itself; the one id must be both unlocked and selected.
  EXPECT_EQ(PlayerPrefs::GetString(JsonSaveLoad::SavedHatsCollectionKey),
            R"({"_unlockedId":["3c2f8a61-5b7e-4d09-a1c4-7e6b2d9f0a13"],"_selectedId":"3c2f8a61-5b7e-4d09-a1c4-7e6b2d9f0a13"})");
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST(ShippedUnlock, TheThirdWinOpensTheUnlockMenuWhoseSkipButtonGivesTheMonsterAndClosesIt) {
  testkit::WorldFixture fx(true);
  // Two wins are stored up front, so the single AddProgress below makes the third: 2 + 1 = 3.
  PlayerPrefs::SetInt(EarnedGroundCountKey, 2);
  ASSERT_TRUE(fx.world().LoadSceneNow("Level1"));
  fx.Tick(3);
  auto* newMonster = engine::FindObjectOfType<NewMonster>(true);
  ASSERT_NE(newMonster, nullptr);
  ASSERT_FALSE(newMonster->IsUnlocked());
  // The win screen's part of a won level.
  newMonster->AddProgress();
  newMonster->ShowProgressPanel();
  bool filled = false;
  // The callback holds `filled` by reference and is awaited in the run below; the menu is asked
  // for only once it has fired.
  newMonster->FillProgress([&] { filled = true; });
  fx.RunFor(1.2f);
  ASSERT_TRUE(filled);
  ASSERT_TRUE(newMonster->CanShowUnlockMenu());
  newMonster->DisableProgressPanel();
  newMonster->ShowUnlockMenu();
  engine::Transform* menu = newMonster->transform()->Find("UnlockMenu");
  ASSERT_TRUE(menu->gameObject()->activeInHierarchy());
  fx.RunFor(3.2f);
  auto* skip = menu->Find("Panel/Skip")->gameObject()->GetComponent<engine::Button>();
  ASSERT_TRUE(skip->isActiveAndEnabled()) << "the skip button, after its delay";
  skip->Press();
  fx.RunFor(0.5f);
  EXPECT_FALSE(menu->gameObject()->activeSelf()) << "the leaving animation ends by deactivating the menu";
  EXPECT_TRUE(newMonster->IsUnlocked());
  // Only this pair is searched for, so the rest of the record may change without breaking the
  // test.
  EXPECT_NE(PlayerPrefs::GetString(JsonSaveLoad::SavedGlormCollectionKey)
                .find(R"("_selectedGroundId":"9a7d3e52-0c41-4b86-a2f9-6e1b5c8d7f30")"),
            std::string::npos);
  // The default of -1 tells a counter that was reset to 0 from a key that is absent.
  EXPECT_EQ(PlayerPrefs::GetInt(EarnedGroundCountKey, -1), 0);
  EXPECT_EQ(fx.errorCount(), 0);
}

}  // namespace
