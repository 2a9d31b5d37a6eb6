/*
 * Covers owning and selecting hats, then wearing them on a monster. The first tests load a written
 * HatProducts asset, call `Initialize` and compare flags with the JSON kept in PlayerPrefs. The
 * `HatOnMonster` tests go on to load a scene, place a two-shape monster in its container and read
 * which hats hang under each hat point. Both groups share the asset from `WriteHats`, and a stored
 * collection has to be set before the products are initialised or the scene is loaded.
 */
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/fight/Character.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/monster/GlormContainer.h>
#include <game/shop/GlormHatSwitcher.h>
#include <game/shop/Hat.h>
#include <game/shop/HatProducts.h>
#include <gtest/gtest.h>

#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

using engine::PlayerPrefs;
using namespace game;

namespace {

// Three hats; the asset flags the second as owned from the start.
std::string WriteHats(testkit::WorldFixture& fx) {
  std::string list;
  for (const char* id : {"H1", "H2", "H3"}) {
    // The root's local y of 0.2 is the offset `Worn` looks for later, so the two numbers have to
    // change together.
    fx.content().Write(std::string("templates/Hats/") + id + ".json",
                       std::string(R"({"kind":"template","root":{"name":")") + id +
                           R"(","position":[0,0.2,0.1],"components":[{"type":"Hat","fields":{"_id":")" + id +
                           R"("}}],"children":[{"name":"Brim"}]}})");
    // Only H2 is flagged as owned. It is not the first hat, so the tests can tell the asset's flag
    // from the rule that gives a new player the first one.
    list += std::string(list.empty() ? "" : ",") + R"({"_icon":"icons/)" + id + R"(","_isUnlocked":)" +
            (std::string(id) == "H2" ? "true" : "false") + R"(,"_hat":"templates/Hats/)" + id + "\"}";
  }
  fx.content().Write("assets/Hats.json", R"({"kind":"asset","type":"HatProducts","fields":{"_hats":[)" + list + "]}}");
  return "assets/Hats";
}

std::string StoredHats() { return PlayerPrefs::GetString(JsonSaveLoad::SavedHatsCollectionKey, "(none)"); }

// "+" marks an owned hat and "*" the selected one, with a space after each entry, the last
// included: "H1+* H2 H3 ".
std::string Flags(HatProducts& hats) {
  std::string out;
  for (IProduct* p : hats.hats())
    out += static_cast<HatProduct*>(p)->id() + (p->isUnlocked() ? "+" : "") + (p->isSelected() ? "*" : "") + " ";
  return out;
}

// With an empty collection H2's flag is ignored, and H1 is both given and selected.
TEST(HatProducts, ANewPlayerOwnsAndWearsTheFirstHatOnlyWhateverTheAssetSays) {
  testkit::WorldFixture fx;
  auto* hats = engine::Resources::LoadAt<HatProducts>(WriteHats(fx));
  ASSERT_NE(hats, nullptr);
  hats->Initialize();
  EXPECT_EQ(Flags(*hats), "H1+* H2 H3 ");
  EXPECT_EQ(StoredHats(), R"({"_unlockedId":["H1"],"_selectedId":"H1"})");
  EXPECT_EQ(hats->selected()->hat()->id(), "H1");

  hats->Unlock(hats->GetProductById("H3"));
  hats->Select("H3");
  // Initialising the same loaded asset again keeps H3 but still leaves H2 locked, although ids are
  // stored by now.
  hats->Initialize();
  EXPECT_EQ(Flags(*hats), "H1+ H2 H3+* ");
  // Once the collection holds ids, the asset's starting hats count as owned as well.
  fx.Restart();
  // The asset is loaded afresh after the restart, and this time its flag for H2 counts. The stored
  // list still holds only H1 and H3, so H2's ownership comes from the asset and is not written.
  hats = engine::Resources::LoadAt<HatProducts>("assets/Hats");
  hats->Initialize();
  EXPECT_EQ(Flags(*hats), "H1+ H2+ H3+* ");
  EXPECT_EQ(StoredHats(), R"({"_unlockedId":["H1","H3"],"_selectedId":"H3"})");

  // Locking brings back the new player's state: H3 and the asset-owned H2 are both lost, and the
  // selection moves to H1.
  hats->LockAllHats();
  EXPECT_EQ(Flags(*hats), "H1+* H2 H3 ");
  EXPECT_EQ(StoredHats(), R"({"_unlockedId":["H1"],"_selectedId":"H1"})");
}

TEST(HatProducts, AStoredSelectionOfAHatNotOwnedFallsBackToTheFirstOwnedWithAWarning) {
  testkit::WorldFixture fx;
  // "gone" is listed as owned but has no product, so it cannot be worn. H2 is owned through its
  // flag, because the collection is not empty, yet H1 comes first and is chosen.
  PlayerPrefs::SetString(JsonSaveLoad::SavedHatsCollectionKey, R"({"_unlockedId":["H1","gone"],"_selectedId":"gone"})");
  auto* hats = engine::Resources::LoadAt<HatProducts>(WriteHats(fx));
  hats->Initialize();
  EXPECT_EQ(Flags(*hats), "H1+* H2+ H3 ");
  // The fallback's warning is not counted as an error.
  EXPECT_EQ(fx.errorCount(), 0);
  EXPECT_THROW(hats->GetProductById("gone"), std::invalid_argument);
}

// A monster of two shapes, each with its hat point, in a container that wears the
// selected hat; the hat products asset is the one above.
class HatOnMonster : public ::testing::Test {
 protected:
  // Only writes files. The scene waits for `Load`, so a test can put its collection into
  // PlayerPrefs first.
  void SetUp() override {
    WriteHats(fx);
    // Shape B starts inactive, so a hat found on it shows that hidden shapes are dressed too.
    fx.content().Write("templates/Monster.json", R"({"kind":"template","root":{"name":"Monster","components":[
        {"type":"Character"},{"type":"GlormHatSwitcher","fields":{"_shapes":["@a","@b"]}}],
      "children":[
        {"name":"A","components":[{"type":"Shape","id":"a","fields":{"_hatPoint":"@pa"}}],
         "children":[{"name":"HatPoint","id":"pa","position":[0,1.5,0]}]},
        {"name":"B","active":false,"components":[{"type":"Shape","id":"b","fields":{"_hatPoint":"@pb"}}],
         "children":[{"name":"HatPoint","id":"pb","position":[0,2.5,0]}]}]}})");
    fx.content().Write("scenes/Level.json", R"({"kind":"scene","objects":[
      {"name":"Container","components":[{"type":"GlormContainer","id":"box"},
        {"type":"MonsterHatSetup","fields":{"_hats":"assets/Hats"}}]}]})");
  }
  void Load() {
    std::string error;
    // `ASSERT_TRUE` returns from the enclosing function, which is why `Load` is void.
    ASSERT_TRUE(fx.world().LoadSceneNow("Level", &error)) << error;
    container = testkit::Get<GlormContainer>(fx, "Container");
    // The monster is made under the container after the scene has loaded, and only then handed to
    // `Init`; the tick lets a frame pass before the hats are read.
    monster = engine::Instantiate(engine::Resources::LoadAt<engine::Template>("templates/Monster"),
                                  container->transform());
    container->Init(monster->GetComponent<Character>());
    fx.Tick();
  }
  // The hats on each shape: "A: H2 | B: H2".
  std::string Worn() {
    std::string out;
    for (const char* shape : {"A", "B"}) {
      engine::Transform* point = monster->transform()->Find(std::string(shape) + "/HatPoint");
      out += std::string(out.empty() ? "" : " | ") + shape + ":";
      // Lists each child of the hat point, so a leftover copy would show as a second id. A bare
      // shape adds nothing, which gives "A: | B:" for two of them.
      for (int i = 0; i < point->childCount(); ++i) {
        const engine::GameObject* hat = point->GetChild(i)->gameObject();
        out += " " + hat->GetComponent<Hat>()->id();
        // A hat keeps its template's offset relative to the hat point; the mark shows if attaching
        // changed its height.
        if (hat->transform()->localPosition().y != 0.2f) out += "(moved)";
      }
    }
    return out;
  }
  HatProducts& hats() { return *engine::Resources::LoadAt<HatProducts>("assets/Hats"); }

  testkit::WorldFixture fx;
  GlormContainer* container = nullptr;
  engine::GameObject* monster = nullptr;
};

TEST_F(HatOnMonster, TheSpawnedMonsterWearsTheSelectedHatOnEveryShape) {
  // H3 is neither the first hat nor flagged in the asset, so wearing it can only come from the
  // stored selection.
  PlayerPrefs::SetString(JsonSaveLoad::SavedHatsCollectionKey, R"({"_unlockedId":["H1","H3"],"_selectedId":"H3"})");
  Load();
  EXPECT_EQ(Worn(), "A: H3 | B: H3");
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST_F(HatOnMonster, SwitchingTwiceLeavesOneCopyAndAnEmptyHatLeavesTheShapesBare) {
  Load();
  auto* switcher = monster->GetComponent<GlormHatSwitcher>();
  // The switcher is given the hat itself; nothing is unlocked or selected in the products first.
  const Hat* h2 = hats().GetProductById("H2").hat();
  switcher->Switch(h2);
  // The repeated call must replace the first copy, and H1 from loading must be gone as well.
  switcher->Switch(h2);
  fx.Tick();
  EXPECT_EQ(Worn(), "A: H2 | B: H2");
  switcher->Switch(nullptr);
  fx.Tick();
  EXPECT_EQ(Worn(), "A: | B:");
}

}  // namespace
