#include "Probe.h"
#include "testkit/WorldFixture.h"

#include <engine/core/Assets.h>
#include <engine/core/BoundEvent.h>
#include <engine/core/Serialization.h>
#include <engine/core/Transform.h>
#include <gtest/gtest.h>

#include <limits>

using namespace engine;
using coretest::Calls;
using coretest::Probe;

namespace {

class Catalogue : public DataAsset {
  ENGINE_TYPE(Catalogue)
 public:
  struct Entry {
    std::string name;
    int level = 0;
    void Fields(FieldVisitor& f) { f("name", name)("level", level); }
  };
  std::vector<Entry> entries;
  AssetRef<Template> prefab;
  void Fields(FieldVisitor& f) override { f("entries", entries)("prefab", prefab); }
};

class Button : public Component {
  ENGINE_TYPE(Button)
 public:
  BoundEvent onClick;
  void Fields(FieldVisitor& f) override { f("onClick", onClick); }
};

const char* kTemplate = R"({"kind": "template", "root":
  {"name": "Monster", "id": "root", "components": [
     {"type": "Probe", "id": "brain", "fields": {"label": "brain", "other": "@arm", "peer": "@armProbe",
                                                  "points": [[1, 2, 3], [4, 5, 6]]}}],
   "children": [{"name": "Arm", "id": "arm", "position": [1, 0, 0],
                 "components": [{"type": "Probe", "id": "armProbe", "fields": {"label": "arm", "other": "@root"}}]}]}})";

}  // namespace

ENGINE_REGISTER_ASSET(Catalogue)
ENGINE_REGISTER_COMPONENT(Button)

TEST(SceneFile, InstantiateCopiesFieldsAndRemapsReferencesIntoTheCopy) {
  testkit::WorldFixture fx;
  fx.content().Write("templates/Monster.json", kTemplate);
  auto* tmpl = Resources::LoadAt<Template>("templates/Monster");
  ASSERT_NE(tmpl, nullptr);
  GameObject* holder = GameObject::Create("Holder");
  GameObject* a = Instantiate(tmpl, holder->transform());
  GameObject* b = Instantiate(tmpl);
  for (GameObject* m : {a, b}) {
    Probe* brain = m->GetComponent<Probe>();
    GameObject* arm = m->transform()->Find("Arm")->gameObject();
    EXPECT_EQ(brain->label, "brain");
    EXPECT_EQ(brain->other.get(), arm) << "points into its own copy";
    EXPECT_EQ(brain->peer.get(), arm->GetComponent<Probe>());
    EXPECT_EQ(arm->GetComponent<Probe>()->other.get(), m);
    EXPECT_EQ(brain->points.size(), 2u);
    EXPECT_FLOAT_EQ(brain->points[1].z, 6.0f);
  }
  EXPECT_EQ(a->transform()->parent(), holder->transform());
  EXPECT_NEAR(a->transform()->Find("Arm")->position().x, 1.0f, 1e-6f);
  // A reference to something outside the copied tree is kept, not remapped.
  b->GetComponent<Probe>()->other = holder;
  GameObject* c = Instantiate(b);
  EXPECT_EQ(c->GetComponent<Probe>()->other.get(), holder);
  EXPECT_EQ(c->GetComponent<Probe>()->peer.get(), c->transform()->Find("Arm")->gameObject()->GetComponent<Probe>());
}

TEST(SceneFile, LoadErrorsNameFileObjectAndFieldAndNothingHalfLoads) {
  struct Case {
    const char* what;
    const char* json;
    const char* expect;
  } cases[] = {
      {"malformed", R"({"kind": "scene", "objects": [)", "Bad.json: malformed JSON at byte"},
      {"unknown type", R"({"kind":"scene","objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
       "Bad.json: A: unknown component type 'Nope'"},
      {"unknown field",
       R"({"kind":"scene","objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Probe","fields":{"sped":2}}]}]}]})",
       "Bad.json: A/B: Probe: unknown field 'sped'"},
      {"wrong type", R"({"kind":"scene","objects":[{"name":"A","components":[{"type":"Probe","fields":{"speed":"fast"}}]}]})",
       "Bad.json: A: Probe: field 'speed': expected a number, got string"},
      {"wrong element type",
       R"({"kind":"scene","objects":[{"name":"A","components":[{"type":"Probe","fields":{"points":[[1,2,3],[1,"x",3]]}}]}]})",
       "Bad.json: A: Probe: field 'points[1]': expected an array of numbers"},
      {"dangling reference",
       R"({"kind":"scene","objects":[{"name":"A","components":[{"type":"Probe","fields":{"other":"@ghost"}}]}]})",
       "Bad.json: A: Probe: field 'other': dangling reference '@ghost'"},
      {"reference of the wrong kind",
       R"({"kind":"scene","objects":[{"name":"A","components":[{"type":"Button","id":"btn"},{"type":"Probe","fields":{"peer":"@btn"}}]}]})",
       "Bad.json: A: Probe: field 'peer': reference '@btn' does not fit this field"},
      {"missing template", R"({"kind":"scene","objects":[{"template":"templates/Nope"}]})",
       "Bad.json: GameObject: template 'templates/Nope'"},
  };
  for (auto& c : cases) {
    testkit::WorldFixture fx;
    Calls().clear();
    fx.content().Write("scenes/Bad.json", c.json);
    size_t before = fx.world().objectCount();
    std::string err;
    EXPECT_FALSE(fx.world().LoadSceneNow("Bad", &err)) << c.what;
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(fx.world().objectCount(), before) << c.what;
    EXPECT_TRUE(Calls().empty()) << c.what << ": no callback ran";
  }
}

TEST(SceneFile, AFailedLoadKeepsTheCurrentScene) {
  testkit::WorldFixture fx;
  fx.content().Write("scenes/Good.json", R"({"kind":"scene","objects":[{"name":"Stay","components":[{"type":"Probe"}]}]})");
  fx.content().Write("scenes/Bad.json", R"({"kind":"scene","objects":[{"name":"X","components":[{"type":"Nope"}]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Good"));
  EXPECT_FALSE(fx.world().LoadSceneNow("Bad"));
  EXPECT_EQ(SceneManager::activeSceneName(), "Good");
  ASSERT_EQ(fx.world().activeScene()->roots().size(), 1u);
  EXPECT_EQ(fx.world().activeScene()->roots()[0]->name(), "Stay");
}

TEST(SceneFile, DataAssetsLoadThroughTheSameFieldsAndReferenceTemplates) {
  testkit::WorldFixture fx;
  fx.content().Write("templates/Monster.json", kTemplate);
  fx.content().Write("assets/Catalogue.json",
                     R"({"kind":"asset","type":"Catalogue","fields":{"entries":[{"name":"one","level":1},{"name":"two","level":2}],"prefab":"templates/Monster"}})");
  auto* cat = Resources::LoadAt<Catalogue>("assets/Catalogue");
  ASSERT_NE(cat, nullptr);
  ASSERT_EQ(cat->entries.size(), 2u);
  EXPECT_EQ(cat->entries[1].name, "two");
  ASSERT_TRUE(cat->prefab);
  EXPECT_EQ(cat->prefab->root()->name(), "Monster");
  EXPECT_EQ(Resources::LoadAt<Catalogue>("assets/Catalogue"), cat) << "loaded once";
  std::string err;
  fx.content().Write("assets/Broken.json", R"({"kind":"asset","type":"Catalogue","fields":{"entries":[{"nam":"x"}]}})");
  EXPECT_EQ(Resources::LoadAt<Catalogue>("assets/Broken", &err), nullptr);
  EXPECT_NE(err.find("unknown field 'entries[0].nam'"), std::string::npos) << err;
  EXPECT_EQ(Resources::LoadAt<Catalogue>("../outside", &err), nullptr);
}

TEST(SceneFile, WrittenFilesLoadBackToTheSameFile) {
  testkit::WorldFixture fx;
  fx.content().Write("templates/Monster.json", kTemplate);
  auto* tmpl = Resources::LoadAt<Template>("templates/Monster");
  ASSERT_NE(tmpl, nullptr);
  std::string once = WriteTemplate(tmpl->root());
  fx.content().Write("templates/Again.json", once);
  auto* again = Resources::LoadAt<Template>("templates/Again");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(WriteTemplate(again->root()), once);
}

TEST(SceneFile, BoundEventsCallRegisteredMethodsOnTheirTargets) {
  testkit::WorldFixture fx;
  fx.content().Write("scenes/Ui.json", R"({"kind":"scene","objects":[{"name":"Ui","components":[
      {"type":"Probe","id":"p","fields":{"label":"target"}},
      {"type":"Button","fields":{"onClick":{"calls":[{"target":"@p","method":"Ping"},{"target":"@p","method":"Nope"}]}}}]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Ui"));
  Calls().clear();
  FindObjectOfType<Button>()->onClick.Invoke();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"target:ping"}));
  EXPECT_EQ(fx.errorCount(), 1) << "the unknown method is reported";
}

TEST(SceneFile, NonFiniteFloatsAreWrittenSoTheFileStillLoads) {
  testkit::WorldFixture fx;
  GameObject* go = GameObject::Create("Far");
  go->AddComponent<Probe>()->speed = std::numeric_limits<float>::infinity();
  fx.content().Write("templates/Far.json", WriteTemplate(go));
  auto* again = Resources::LoadAt<Template>("templates/Far");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->root()->GetComponent<Probe>()->speed, std::numeric_limits<float>::max());
}
