// The inspector's rows over a registered component, and edits written back through the
// component's own field list.
#include <engine/core/Assets.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/debug/InspectorModel.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "testkit/WorldFixture.h"

namespace debugtest {

// Shown and edited as a plain integer: Run is 1, Swim is 2.
enum class Gait { Walk, Run, Swim };

// A nested struct with its own field list, which is how its members get rows such as "lane.width"
// one level below "lane".
struct Lane {
  float width = 1;
  std::string name;
  void Fields(engine::FieldVisitor& f) { f("width", width)("name", name); }
};

// Holds fields of every kind the inspector tells apart, with a known default in each. The expected
// rows below are built on these defaults, so changing one means changing the tables too.
class Gadget : public engine::Component {
  ENGINE_TYPE(Gadget)
 public:
  bool on = true;
  int count = 3;
  Gait gait = Gait::Run;
  float speed = 2.5f;
  double precise = 0.125;
  std::string label = "hi";
  engine::Vector2 size{1, 2};
  engine::Vector3 offset{1, 2, 3};
  engine::Color tint{1, 0, 0, 1};
  engine::Vector4 plane{0, 1, 0, 5};
  // Given in Euler degrees and stored as a quaternion; the inspector turns it back into the same
  // three angles.
  engine::Quaternion turn = engine::Quaternion::Euler(10, 40, 20);
  engine::Ref<engine::GameObject> target;
  engine::Ref<Gadget> peer;
  engine::AssetRef<engine::Template> prefab;
  Lane lane;
  // The widths differ from Lane's default of 1, so an element added by a resize can be told from
  // these two.
  std::vector<Lane> lanes{{2, "A"}, {3, "B"}};
  std::vector<int> ids{7, 8};

  // The call order here sets the row order, and the strings become the row paths. Each call
  // returns something that can be called again, which allows the chain.
  void Fields(engine::FieldVisitor& f) override {
    f("on", on)("count", count)("gait", gait)("speed", speed)("precise", precise)("label", label)("size", size)(
        "offset", offset)("tint", tint)("plane", plane)("turn", turn)("target", target)("peer", peer)("prefab", prefab)(
        "lane", lane)("lanes", lanes)("ids", ids);
  }
};

}  // namespace debugtest

using debugtest::Gadget;
// The macro is given the bare class name, which the using declaration above makes visible outside
// debugtest.
ENGINE_REGISTER_COMPONENT(Gadget)

namespace engine {
namespace {

// Turns a row into one string so that a table can hold the expected value of any kind. Only the
// value member that belongs to the row's kind is read.
std::string Shown(const FieldRow& r) {
  char buf[128];
  const float* f = r.value.floats;
  switch (r.kind) {
    case FieldKind::Bool: return r.value.boolean ? "true" : "false";
    case FieldKind::Int: return std::to_string(r.value.integer);
    // %g drops trailing zeros, giving "2.5" and not "2.500000". Float and double fields both
    // arrive here as a double.
    case FieldKind::Float: std::snprintf(buf, sizeof buf, "%g", r.value.number); return buf;
    case FieldKind::String:
    case FieldKind::Reference:
    case FieldKind::Asset: return r.value.text;
    case FieldKind::Vector:
    case FieldKind::Color:
    case FieldKind::Rotation: {
      std::string s = "(";
      // For these kinds count is the number of components: 2 for size gives "(1.0, 2.0)", 4 for a
      // colour. For an array it is the number of elements.
      for (int i = 0; i < r.count; ++i) {
        // + 0 turns -0 into 0: the sign of a zero is no concern here.
        std::snprintf(buf, sizeof buf, "%s%.1f", i ? ", " : "", f[i] + 0.0f);
        s += buf;
      }
      return s + ")";
    }
    case FieldKind::Struct: return "{}";
    case FieldKind::Array: return "[" + std::to_string(r.count) + "]";
  }
  return "?";
}

class InspectorModelTest : public ::testing::Test {
 protected:
  // The component is bound last, once its references are set, because tests read the rows without
  // a Refresh. The prefab has a path but no loaded template, and its row still shows the path.
  void SetUp() override {
    GameObject* boss = GameObject::Create("Boss");
    gadget = GameObject::Create("Widget")->AddComponent<Gadget>();
    gadget->target.Reset(boss);
    gadget->peer.Reset(boss->AddComponent<Gadget>());
    gadget->prefab.Set(nullptr, "templates/Crate");
    model.Bind(gadget);
  }
  // A missing path fails the test but still has to return something, so the first row stands in;
  // this needs at least one row. Don't keep the reference across an Apply, which reads the rows
  // again.
  const FieldRow& Row(const char* path) {
    int i = model.IndexOf(path);
    EXPECT_GE(i, 0) << path;
    return model.rows()[i < 0 ? 0 : i];
  }

  testkit::WorldFixture fx;
  Gadget* gadget = nullptr;
  InspectorModel model;
};

TEST_F(InspectorModelTest, ListsEveryFieldInOrderWithItsKindDepthAndValue) {
  struct Case {
    const char* path;
    FieldKind kind;
    int depth;
    bool readOnly;
    const char* shown;
  };
  // Depth grows by one for each step into a group: "lanes" is 0, "lanes[1]" is 1 and
  // "lanes[1].name" is 2. References and assets are the read-only rows.
  const Case cases[] = {
      {"on", FieldKind::Bool, 0, false, "true"},
      {"count", FieldKind::Int, 0, false, "3"},
      {"gait", FieldKind::Int, 0, false, "1"},
      {"speed", FieldKind::Float, 0, false, "2.5"},
      {"precise", FieldKind::Float, 0, false, "0.125"},
      {"label", FieldKind::String, 0, false, "hi"},
      {"size", FieldKind::Vector, 0, false, "(1.0, 2.0)"},
      {"offset", FieldKind::Vector, 0, false, "(1.0, 2.0, 3.0)"},
      {"tint", FieldKind::Color, 0, false, "(1.0, 0.0, 0.0, 1.0)"},
      {"plane", FieldKind::Vector, 0, false, "(0.0, 1.0, 0.0, 5.0)"},
      {"turn", FieldKind::Rotation, 0, false, "(10.0, 40.0, 20.0)"},
      {"target", FieldKind::Reference, 0, true, "Boss"},
      {"peer", FieldKind::Reference, 0, true, "Boss (Gadget)"},
      {"prefab", FieldKind::Asset, 0, true, "templates/Crate"},
      {"lane", FieldKind::Struct, 0, false, "{}"},
      {"lane.width", FieldKind::Float, 1, false, "1"},
      {"lane.name", FieldKind::String, 1, false, ""},
      {"lanes", FieldKind::Array, 0, false, "[2]"},
      {"lanes[0]", FieldKind::Struct, 1, false, "{}"},
      {"lanes[0].width", FieldKind::Float, 2, false, "2"},
      {"lanes[0].name", FieldKind::String, 2, false, "A"},
      {"lanes[1]", FieldKind::Struct, 1, false, "{}"},
      {"lanes[1].width", FieldKind::Float, 2, false, "3"},
      {"lanes[1].name", FieldKind::String, 2, false, "B"},
      {"ids", FieldKind::Array, 0, false, "[2]"},
      {"ids[0]", FieldKind::Int, 1, false, "7"},
      {"ids[1]", FieldKind::Int, 1, false, "8"},
  };
  // Must stop the test on a mismatch, since the loop indexes both lists with the same i.
  ASSERT_EQ(model.rows().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const FieldRow& r = model.rows()[i];
    const Case& c = cases[i];
    SCOPED_TRACE(c.path);
    EXPECT_EQ(r.path, c.path);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.depth, c.depth);
    EXPECT_EQ(r.readOnly, c.readOnly);
    EXPECT_EQ(Shown(r), c.shown);
  }
  // The label is just the last part of the path, as the depth already shows where the row belongs.
  EXPECT_EQ(Row("lanes[1].name").label, "name");
  EXPECT_EQ(Row("lanes[1]").label, "[1]");
}

TEST_F(InspectorModelTest, EditsAreWrittenIntoTheComponentAndReadBack) {
  // Each helper fills the one member that the edited row's kind reads and leaves the rest at their
  // defaults.
  auto text = [](const char* s) { FieldValue v; v.text = s; return v; };
  auto floats = [](float a, float b, float c, float d = 0) { FieldValue v; v.floats[0] = a; v.floats[1] = b; v.floats[2] = c; v.floats[3] = d; return v; };
  auto integer = [](long long i) { FieldValue v; v.integer = i; return v; };
  auto number = [](double d) { FieldValue v; v.number = d; return v; };
  FieldValue off;
  off.boolean = false;

  // An edit is checked from both sides: holds looks at the component itself, shownAfter at the
  // model's row.
  struct Case {
    const char* path;
    FieldValue value;
    std::function<bool(const Gadget&)> holds;
    const char* shownAfter;
  };
  // The floats used are exact in binary, so == is enough. The rotation is compared through the
  // absolute dot product, because q and -q are the same turn and either may come back.
  const Case cases[] = {
      {"on", off, [](const Gadget& g) { return !g.on; }, "false"},
      {"count", integer(-7), [](const Gadget& g) { return g.count == -7; }, "-7"},
      {"gait", integer(2), [](const Gadget& g) { return g.gait == debugtest::Gait::Swim; }, "2"},
      {"speed", number(4.25), [](const Gadget& g) { return g.speed == 4.25f; }, "4.25"},
      {"label", text("bye"), [](const Gadget& g) { return g.label == "bye"; }, "bye"},
      {"size", floats(5, 6, 0), [](const Gadget& g) { return g.size.x == 5 && g.size.y == 6; }, "(5.0, 6.0)"},
      {"offset", floats(4, 5, 6), [](const Gadget& g) { return g.offset.z == 6; }, "(4.0, 5.0, 6.0)"},
      {"tint", floats(0, 1, 0, 0.5f), [](const Gadget& g) { return g.tint.g == 1 && g.tint.a == 0.5f; },
       "(0.0, 1.0, 0.0, 0.5)"},
      {"turn", floats(0, 30, 0),
       [](const Gadget& g) { return std::abs(Quaternion::Dot(g.turn, Quaternion::Euler(0, 30, 0))) > 0.9999f; },
       "(0.0, 30.0, 0.0)"},
      {"lane.width", number(3), [](const Gadget& g) { return g.lane.width == 3; }, "3"},
      {"lanes[1].name", text("B2"), [](const Gadget& g) { return g.lanes[1].name == "B2" && g.lanes[0].name == "A"; },
       "B2"},
      {"ids[1]", integer(9), [](const Gadget& g) { return g.ids == std::vector<int>{7, 9}; }, "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Looked up anew for each case, after the previous edit has had the rows read again.
    int i = model.IndexOf(c.path);
    ASSERT_GE(i, 0);
    EXPECT_TRUE(model.Apply(static_cast<size_t>(i), c.value));
    EXPECT_TRUE(c.holds(*gadget));
    EXPECT_EQ(Shown(Row(c.path)), c.shownAfter) << "rows are read again after an edit";
  }
}

TEST_F(InspectorModelTest, ResizingAnArrayReshapesTheRowsAfterIt) {
  FieldValue three;
  // Applied to an array row, the integer is the new element count, here 2 growing to 3.
  three.integer = 3;
  ASSERT_TRUE(model.Apply(static_cast<size_t>(model.IndexOf("lanes")), three));
  EXPECT_EQ(gadget->lanes.size(), 3u);
  EXPECT_EQ(Shown(Row("lanes[2].width")), "1") << "a new element starts from its defaults";
  // A default value carries the integer 0, which empties the array. Its own row stays, now the
  // last one, while the element rows vanish.
  FieldValue none;
  ASSERT_TRUE(model.Apply(static_cast<size_t>(model.IndexOf("ids")), none));
  EXPECT_TRUE(gadget->ids.empty());
  EXPECT_EQ(model.IndexOf("ids[0]"), -1);
  EXPECT_EQ(model.rows().back().path, "ids");
}

TEST_F(InspectorModelTest, RefusesEditsToReadOnlyRowsGroupsAndMissingRows) {
  FieldValue v;
  v.text = "Someone";
  // One path for each reason to refuse: a reference, an asset, and a struct row that has no value
  // of its own.
  for (const char* path : {"target", "prefab", "lane"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(model.Apply(static_cast<size_t>(model.IndexOf(path)), v));
  }
  // One past the last row is refused by the return value, with no access out of range.
  EXPECT_FALSE(model.Apply(model.rows().size(), v));
  EXPECT_EQ(gadget->target->name(), "Boss");
  EXPECT_EQ(gadget->prefab.path(), "templates/Crate");
}

TEST_F(InspectorModelTest, LetsGoOfADestroyedComponent) {
  // From here on the fixture's gadget pointer dangles and only the model may be used. Refresh
  // reports the loss and drops the rows, so even index 0 is refused afterwards.
  DestroyImmediate(gadget->gameObject());
  EXPECT_FALSE(model.Refresh());
  EXPECT_TRUE(model.rows().empty());
  EXPECT_FALSE(model.Apply(0, FieldValue{}));
}

}  // namespace
}  // namespace engine
