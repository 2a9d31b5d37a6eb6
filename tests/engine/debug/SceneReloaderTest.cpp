// Reloading the active scene after content files were edited on disk.
#include <engine/core/Assets.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/debug/SceneReloader.h>
#include <gtest/gtest.h>

#include "testkit/WorldFixture.h"

namespace debugtest {

// The weight tells which version of the template an instance was built from. The asset reference
// lets an object hold on to a template.
class Crate : public engine::Component {
  ENGINE_TYPE(Crate)
 public:
  int weight = 0;
  engine::AssetRef<engine::Template> spare;
  void Fields(engine::FieldVisitor& f) override { f("weight", weight)("spare", spare); }
};

// Names a template from a data asset, so that a change to the template has a dependant other than
// the scene.
class Manifest : public engine::DataAsset {
  ENGINE_TYPE(Manifest)
 public:
  engine::AssetRef<engine::Template> crate;
  void Fields(engine::FieldVisitor& f) override { f("crate", crate); }
};

}  // namespace debugtest

using debugtest::Crate;
using debugtest::Manifest;
ENGINE_REGISTER_COMPONENT(Crate)
ENGINE_REGISTER_ASSET(Manifest)

namespace engine {
namespace {

std::string CrateTemplate(int weight) {
  // The closing run ends, in order, the fields, the component, the component list, the root and
  // the file. A weight of 2 gives "weight": 2}}]}}.
  return R"({"kind": "template", "root": {"name": "Crate", "components": [{"type": "Crate", "fields": {"weight": )" +
         std::to_string(weight) + "}}]}}";
}

class SceneReloaderTest : public ::testing::Test {
 protected:
  // The snapshot is taken after the files are written and the scene is loaded, so only later
  // writes count as changes.
  void SetUp() override {
    fx.content().Write("templates/Crate.json", CrateTemplate(1));
    fx.content().Write("templates/Barrel.json", R"({"kind": "template", "root": {"name": "Barrel"}})");
    fx.content().Write("assets/Manifest.json",
                       R"({"kind": "asset", "type": "Manifest", "fields": {"crate": "templates/Crate"}})");
    fx.content().Write("scenes/Dock.json", R"({"kind": "scene", "objects": [
      {"template": "templates/Crate", "name": "Crate"},
      {"name": "Pier", "children": [{"name": "Post"}]}]})");
    ASSERT_TRUE(fx.world().LoadSceneNow("Dock"));
    reloader.Snapshot();
  }
  // Root 0 is the instance of the crate template. It is looked up on each call because a reload
  // replaces the object.
  Crate* SceneCrate() { return fx.world().activeScene()->roots().at(0)->GetComponent<Crate>(); }

  testkit::WorldFixture fx;
  SceneReloader reloader;
};

TEST_F(SceneReloaderTest, AnEditedTemplateAndEveryFileNamingItCountAsChanged) {
  EXPECT_TRUE(reloader.ChangedAssets().empty());
  fx.content().Write("templates/Crate.json", CrateTemplate(2));
  // Only the template was written, but the manifest and the scene name it and so are listed too.
  // Barrel is named by neither and stays out. The list is in path order.
  EXPECT_EQ(reloader.ChangedAssets(),
            (std::vector<std::string>{"assets/Manifest", "scenes/Dock", "templates/Crate"}));
}

TEST_F(SceneReloaderTest, ReloadBuildsTheSceneFromTheEditedFiles) {
  // Loaded before the edit so that there is a cached manifest for the reload to drop; oldManifest
  // must not be used after it.
  Manifest* oldManifest = Resources::LoadAt<Manifest>("assets/Manifest");
  ASSERT_NE(oldManifest, nullptr);
  // The reference turns false once its component is destroyed, which shows that the scene was
  // rebuilt and not patched.
  Ref<Crate> oldCrate = SceneCrate();
  fx.content().Write("templates/Crate.json", CrateTemplate(2));

  std::string error;
  ASSERT_TRUE(reloader.ReloadNow(fx.world(), &error)) << error;
  EXPECT_FALSE(oldCrate);
  EXPECT_EQ(SceneCrate()->weight, 2);
  EXPECT_EQ(SceneManager::activeSceneName(), "Dock");
  EXPECT_NE(fx.world().activeScene()->roots().at(1)->transform()->Find("Post"), nullptr);
  // The manifest names the template: a cached copy would still point at the dropped one.
  Manifest* manifest = Resources::LoadAt<Manifest>("assets/Manifest");
  ASSERT_NE(manifest, nullptr);
  ASSERT_NE(manifest->crate.get(), nullptr);
  EXPECT_EQ(manifest->crate->root()->GetComponent<Crate>()->weight, 2);
  EXPECT_TRUE(reloader.ChangedAssets().empty()) << "the reload takes a new snapshot";
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST_F(SceneReloaderTest, AssetsHeldByPersistentObjectsStayLoaded) {
  Template* crate = Resources::LoadAt<Template>("templates/Crate");
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Crate>()->spare.Set(crate, "templates/Crate");
  // Without this the keeper would go with the old scene and nothing would hold the template.
  DontDestroyOnLoad(keeper);
  fx.content().Write("templates/Crate.json", CrateTemplate(5));
  fx.content().Write("templates/Barrel.json", R"({"kind": "template", "root": {"name": "Keg"}})");

  ASSERT_TRUE(reloader.ReloadNow(fx.world()));
  // The same pointer comes back, so the keeper's reference stays valid, at the price of the old
  // content remaining in use.
  EXPECT_EQ(Resources::LoadAt<Template>("templates/Crate"), crate) << "the keeper's template was not freed";
  EXPECT_EQ(keeper->GetComponent<Crate>()->spare.get(), crate);
  EXPECT_EQ(reloader.kept(), (std::vector<std::string>{"templates/Crate"}));
  // The changed files split in two: the held template is kept, everything else is unloaded. Barrel
  // was edited as well and reloads as "Keg".
  EXPECT_EQ(reloader.unloaded(), (std::vector<std::string>{"assets/Manifest", "scenes/Dock", "templates/Barrel"}));
  EXPECT_EQ(Resources::LoadAt<Template>("templates/Barrel")->root()->name(), "Keg");

  // No file is written between the two reloads. The weight of 5 arrives only if the kept template
  // still counts as changed.
  DestroyImmediate(keeper);
  ASSERT_TRUE(reloader.ReloadNow(fx.world()));
  EXPECT_EQ(SceneCrate()->weight, 5) << "a kept change is picked up once nothing holds it";
}

TEST_F(SceneReloaderTest, ABrokenSceneFileFailsWithItsNameAndLoadsOnceFixed) {
  // No component type "Nope" is registered, so the file parses but the scene cannot be built.
  fx.content().Write("scenes/Dock.json", R"({"kind": "scene", "objects": [{"name": "Pier", "components": [{"type": "Nope"}]}]})");
  std::string error;
  EXPECT_FALSE(reloader.ReloadNow(fx.world(), &error));
  EXPECT_NE(error.find("Dock.json"), std::string::npos) << error;
  // A failed reload does not bring the old objects back: the active scene is left empty, and the
  // same reloader can try again.
  EXPECT_TRUE(fx.world().activeScene()->roots().empty());
  fx.content().Write("scenes/Dock.json", R"({"kind": "scene", "objects": [{"name": "Pier"}]})");
  ASSERT_TRUE(reloader.ReloadNow(fx.world(), &error)) << error;
  EXPECT_EQ(fx.world().activeScene()->roots().at(0)->name(), "Pier");
}

}  // namespace
}  // namespace engine
