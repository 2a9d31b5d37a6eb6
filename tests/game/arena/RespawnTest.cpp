// Respawn checkpoints: an eaten building comes back where it stood, but only while its
// spot is out of the main camera's view.
#include "ArenaRig.h"

#include <engine/core/World.h>
#include <engine/render/Camera.h>
#include <game/arena/IORespawnCheckpoint.h>
#include <game/arena/IORespawnInitialize.h>
#include <game/arena/IORespawnMarker.h>

using namespace arenatest;

namespace {

// A small street with three buildings, H1 to H3, and the respawn setup. Load has to run before the
// lookups, which search the loaded scene by path.
struct Town {
  testkit::WorldFixture fx;

  /// The camera at the origin looking along +z; houses in front (z 12) and behind (z -12).
  void Load(const std::string& markers = R"(["House","House","Shed"])") {
    // The template has to be in the content folder before the scene loads, since _pairs refers to
    // it by path. Its root is built at 0, 0, so a copy that ends up elsewhere got its place from
    // the building it replaces.
    fx.content().Write("templates/House.json",
                       R"({"kind":"template","root":)" + BuildingJson("NewHouse", 0, 0) + "}");
    // One key per building in order, so the list needs at least three. By default H1 and H2 get
    // House and H3 gets Shed, which has no entry in _pairs.
    const auto keys = nlohmannless(markers);
    std::string houses;
    const float xs[] = {0, 0, 30};
    const float zs[] = {12, -12, 12};
    for (int i = 0; i < 3; ++i) {
      std::string marker = R"(,{"type":"IORespawnMarker","fields":{"_key":")" + keys[i] + R"("}})";
      houses += (i ? "," : "") + BuildingJson("H" + std::to_string(i + 1), xs[i], zs[i], marker);
    }
    const std::string scene = R"({"kind":"scene","objects":[
      {"name":"MainCamera","position":[0,2,0],"components":[{"type":"Camera","fields":{"_fieldOfView":60}}]},
      {"name":"Street","children":[)" + houses + R"(]},
      {"name":"Respawn","components":[{"type":"IORespawnInitialize","fields":{"_pairs":[
        {"_key":"House","_template":"templates/House"}]}}]}]})";
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneText("Town", scene, "Town.json", &error)) << error;
    fx.Tick();
  }
  // Collects the text between each pair of quotes and ignores brackets and commas:
  // ["House","Shed"] gives House and Shed. The search goes on after the closing quote, so that one
  // is not taken for an opening one. Escaped quotes are not understood.
  static std::vector<std::string> nlohmannless(const std::string& list) {
    std::vector<std::string> out;
    size_t p = 0;
    while ((p = list.find('"', p)) != std::string::npos) {
      const size_t e = list.find('"', p + 1);
      out.push_back(list.substr(p + 1, e - p - 1));
      p = e + 1;
    }
    return out;
  }
  engine::GameObject* camera() { return testkit::Find(fx, "MainCamera"); }
  std::vector<game::IORespawnCheckpoint*> checkpoints() {
    return testkit::Find(fx, "Respawn")->GetComponentsInChildren<game::IORespawnCheckpoint>();
  }
  // Finds a checkpoint through the building it holds at the moment, and gives null when none holds
  // it, as for H3. Once a building has been replaced its name no longer leads to the checkpoint,
  // so tests fetch the checkpoint first and keep the pointer.
  game::IORespawnCheckpoint* checkpointOf(const std::string& house) {
    game::Explodeable* e = testkit::Get<game::Explodeable>(fx, "Street/" + house);
    for (auto* c : checkpoints())
      if (c->CurrentObject() == e) return c;
    return nullptr;
  }
  // Counts the unexploded buildings under Street. Replacements count too because they are parented
  // there, so after H2 and its copy are both smashed the result is still 3: H1, H3 and the newest
  // copy.
  int standing() {
    int n = 0;
    for (auto* e : testkit::Find(fx, "Street")->GetComponentsInChildren<game::Explodeable>())
      n += !e->isExploded();
    return n;
  }
};

}  // namespace

TEST(IORespawn, MarkedBuildingsGetACheckpointOnlyWhenTheirKeyHasATemplate) {
  Town t;
  t.Load();
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(t.checkpoints().size(), 2u) << "the shed's key has no pair";
  game::IORespawnCheckpoint* front = t.checkpointOf("H1");
  ASSERT_NE(front, nullptr);
  EXPECT_NE(t.checkpointOf("H2"), nullptr);
  EXPECT_EQ(t.checkpointOf("H3"), nullptr);
  EXPECT_EQ(front->gameObject()->name(), "RespawnCheckpoint");
  EXPECT_TRUE(front->InView());
  EXPECT_FALSE(t.checkpointOf("H2")->InView());
}

// No frame is run between Explode and the checks, so the replacement has to happen inside the
// Explode call itself.
TEST(IORespawn, ABuildingSmashedOutOfViewComesBackInTheSameFrame) {
  Town t;
  t.Load();
  game::IORespawnCheckpoint* back = t.checkpointOf("H2");
  game::Explodeable* old = back->CurrentObject();
  old->Explode();
  game::Explodeable* fresh = back->CurrentObject();
  ASSERT_NE(fresh, old);
  EXPECT_FALSE(fresh->isExploded());
  EXPECT_LT((fresh->transform()->position() - engine::Vector3{0, 1, -12}).magnitude(), 1e-4f);
  EXPECT_EQ(fresh->transform()->parent(), testkit::Find(t.fx, "Street")->transform());
  // And again for the copy.
  fresh->Explode();
  // A copy has to be watched by the checkpoint just as the first building was, otherwise the spot
  // would come back only once.
  EXPECT_NE(back->CurrentObject(), fresh);
  EXPECT_EQ(t.standing(), 3);
}

TEST(IORespawn, ABuildingSmashedInViewComesBackOnlyAfterItsSpotLeavesTheView) {
  Town t;
  t.Load();
  game::IORespawnCheckpoint* front = t.checkpointOf("H1");
  game::Explodeable* old = front->CurrentObject();
  old->Explode();
  t.fx.RunFor(3);
  EXPECT_EQ(front->CurrentObject(), old) << "never rebuilt while visible";
  // Half a turn makes the camera look along -z, which puts H1's spot at z 12 behind it.
  t.camera()->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
  t.fx.Tick();
  EXPECT_FALSE(front->InView());
  // Nothing explodes at this point, so the checkpoint has to notice the change by itself while
  // frames run. The extra 0.05 s leaves room for a wait of a full second.
  t.fx.RunFor(1.05f);
  ASSERT_NE(front->CurrentObject(), old) << "rebuilt within about a second of leaving the view";
  EXPECT_FALSE(front->CurrentObject()->isExploded());
}
