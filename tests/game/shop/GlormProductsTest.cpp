/*
 * Checks how the monster products combine the asset's starting flags with the collection stored in
 * PlayerPrefs. Each test writes JSON templates and a product asset through `WriteProducts`, loads
 * the asset, calls `Initialize` and compares the flags, the selections and the stored JSON. A
 * stored collection has to be in PlayerPrefs before `Initialize`, since that call reads it and
 * repairs the selections. `FakeGlorm` sits on each template's root and supplies the id and kind
 * that the products read.
 */
#include <engine/core/Component.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/TypeRegistry.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/economy/IMonsterTemplate.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/shop/GlormProducts.h>
#include <gtest/gtest.h>

#include "testkit/WorldFixture.h"

using engine::PlayerPrefs;
using namespace game;

namespace shoptest {

// The root of a monster template as the shop model reads it.
class FakeGlorm final : public engine::Component, public IMonsterTemplate {
  ENGINE_TYPE(FakeGlorm)
 public:
  const std::string& id() const override { return _id; }
  LevelType levelType() const override { return _levelType; }
  // These names have to match the keys `WriteProducts` puts into the templates, or the id and kind
  // would not be filled from the file.
  void Fields(engine::FieldVisitor& f) override { f("_id", _id)("_levelType", _levelType); }

 private:
  std::string _id;
  LevelType _levelType = LevelType::Ground;
};

}  // namespace shoptest

using shoptest::FakeGlorm;
// The templates name their component by the text "FakeGlorm", so the type has to be registered
// under that name before the first one is loaded.
ENGINE_REGISTER_COMPONENT(FakeGlorm)

namespace {

// `levelType` is written into the template as a plain number: 0 for the ground monsters below and
// 1 for the air ones. It should agree with the list the monster is passed in.
struct Monster {
  const char* id;
  int levelType;
  bool unlocked;
};

// Writes one template per monster and then the asset that refers to them. The returned path has no
// ".json", the form `LoadAt` is given. An empty list gives an empty array.
std::string WriteProducts(testkit::WorldFixture& fx, const std::vector<Monster>& ground,
                          const std::vector<Monster>& air) {
  auto list = [&](const std::vector<Monster>& ms) {
    std::string out;
    for (const Monster& m : ms) {
      fx.content().Write(std::string("templates/") + m.id + ".json",
                         std::string(R"({"kind":"template","root":{"name":")") + m.id +
                             R"(","components":[{"type":"FakeGlorm","fields":{"_id":")" + m.id + R"(","_levelType":)" +
                             std::to_string(m.levelType) + "}}]}}");
      // The comma goes in front of each entry but the first, so the list never ends in one.
      out += std::string(out.empty() ? "" : ",") + R"({"_icon":"icons/)" + m.id + R"(","_isUnlocked":)" +
             (m.unlocked ? "true" : "false") + R"(,"_glorm":"templates/)" + m.id + "\"}";
    }
    return out;
  };
  std::string g = list(ground), a = list(air);
  fx.content().Write("assets/Monsters.json", R"({"kind":"asset","type":"GlormProducts","fields":{"_ground":[)" + g +
                                                 R"(],"_air":[)" + a + "]}}");
  return "assets/Monsters";
}

// G2 is locked between two owned monsters, and the air list starts with a locked one. The first
// owned air monster is therefore A2, which differs from the first listed.
const std::vector<Monster> kGround = {{"G1", 0, true}, {"G2", 0, false}, {"G3", 0, true}};
const std::vector<Monster> kAir = {{"A1", 1, false}, {"A2", 1, true}};

// The fallback text tells "nothing was stored" apart from a stored but empty collection.
std::string StoredCollection() { return PlayerPrefs::GetString(JsonSaveLoad::SavedGlormCollectionKey, "(none)"); }

// One entry per product, ground before air, such as "G1 unlocked selected" or plain "G2". The cast
// is unchecked and relies on `glorm()` holding only GlormProduct objects.
std::vector<std::string> Flags(const GlormProducts& products) {
  std::vector<std::string> out;
  for (IProduct* p : products.glorm())
    out.push_back(static_cast<GlormProduct*>(p)->id() + (p->isUnlocked() ? " unlocked" : "") +
                  (p->isSelected() ? " selected" : ""));
  return out;
}

}  // namespace

// With nothing stored, the flags decide: G1, G3 and A2 are owned, and the first owned of each kind
// is selected and written back at once.
TEST(GlormProductsTest, AFreshInstallOwnsAndSelectsTheStartingMonsters) {
  testkit::WorldFixture fx;
  auto* products = engine::Resources::LoadAt<GlormProducts>(WriteProducts(fx, kGround, kAir));
  ASSERT_NE(products, nullptr);
  products->Initialize();
  EXPECT_EQ(StoredCollection(), R"({"_unlockedId":["G1","G3","A2"],"_selectedGroundId":"G1","_selectedAirId":"A2"})");
  EXPECT_EQ(Flags(*products),
            (std::vector<std::string>{"G1 unlocked selected", "G2", "G3 unlocked", "A1", "A2 unlocked selected"}));
  EXPECT_EQ(products->SelectedTemplate(LevelType::Ground)->root()->name(), "G1");
  EXPECT_EQ(products->SelectedTemplate(LevelType::Air)->root()->name(), "A2");
  EXPECT_EQ(products->glorm()[0]->icon(), "icons/G1");
}

TEST(GlormProductsTest, WithoutAnOwnedAirMonsterTheAirSelectionStaysEmpty) {
  testkit::WorldFixture fx;
  auto* groundOnly = engine::Resources::LoadAt<GlormProducts>(WriteProducts(fx, kGround, {{"A1", 1, false}}));
  groundOnly->Initialize();
  EXPECT_EQ(groundOnly->collection().selectedAirId(), "");
  // Having no selection is a normal state for the id and the template, which come back empty and
  // null. `selectedAir` returns a reference, so it has to throw.
  EXPECT_EQ(groundOnly->SelectedTemplate(LevelType::Air), nullptr);
  EXPECT_THROW(groundOnly->selectedAir(), std::logic_error);
}

// "gone" has no product in the asset. It adds nothing to the flags but stays in the stored list,
// and the empty air selection is filled with A2.
TEST(GlormProductsTest, TheStoredCollectionRestoresUnlocksAndSelections) {
  testkit::WorldFixture fx;
  PlayerPrefs::SetString(
      JsonSaveLoad::SavedGlormCollectionKey,
      R"({"_unlockedId":["G1","G2","G3","A2","gone"],"_selectedGroundId":"G2","_selectedAirId":""})");
  auto* products = engine::Resources::LoadAt<GlormProducts>(WriteProducts(fx, kGround, kAir));
  products->Initialize();
  EXPECT_EQ(Flags(*products), (std::vector<std::string>{"G1 unlocked", "G2 unlocked selected", "G3 unlocked", "A1",
                                                        "A2 unlocked selected"}));
  EXPECT_EQ(products->collection().selectedAirId(), "A2");

  products->Select("G3");
  products->Unlock("A1");
  // The second unlock must not add a second "A1"; the stored list below holds it once, after
  // "gone".
  products->Unlock("A1");
  products->Select("A1");
  EXPECT_EQ(StoredCollection(),
            R"({"_unlockedId":["G1","G2","G3","A2","gone","A1"],"_selectedGroundId":"G3","_selectedAirId":"A1"})");
  // Compares addresses: the selection is the very product object that the lookup returns, not an
  // equal copy.
  EXPECT_EQ(&products->selectedGround(), &products->GetProductById("G3"));
  EXPECT_TRUE(products->IsUnlocked("A1"));
  try {
    products->Select("nope");
    // Reached only if `Select` accepts an unknown id.
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "id");
  }
}

// The three cases are an id with no product, a monster that exists but is locked, and an owned
// monster of the other kind. All end at G1 and A2, the first owned of each kind.
TEST(GlormProductsTest, ASelectionNamingNoOwnedMonsterOfItsKindFallsBackToTheFirstOwnedOne) {
  struct Case {
    const char* stored;
    const char* ground;
    const char* air;
  } cases[] = {
      {R"({"_unlockedId":["G1","G3","A2"],"_selectedGroundId":"removed","_selectedAirId":"A2"})", "G1", "A2"},
      {R"({"_unlockedId":["G1","G3","A2"],"_selectedGroundId":"G2","_selectedAirId":"A1"})", "G1", "A2"},
      {R"({"_unlockedId":["G1","G3","A2"],"_selectedGroundId":"A2","_selectedAirId":"G3"})", "G1", "A2"},
  };
  for (auto& c : cases) {
    // A new fixture for each case, so that one case's loaded products do not carry over to the
    // next.
    testkit::WorldFixture fx;
    PlayerPrefs::SetString(JsonSaveLoad::SavedGlormCollectionKey, c.stored);
    auto* products = engine::Resources::LoadAt<GlormProducts>(WriteProducts(fx, kGround, kAir));
    ASSERT_NO_THROW(products->Initialize()) << c.stored;
    EXPECT_EQ(products->selectedGround().id(), c.ground) << c.stored;
    EXPECT_EQ(products->selectedAir().id(), c.air) << c.stored;
    EXPECT_EQ(products->collection().selectedGroundId(), c.ground) << "the repaired selection is stored";
    EXPECT_EQ(fx.errorCount(), 0);
  }
}
