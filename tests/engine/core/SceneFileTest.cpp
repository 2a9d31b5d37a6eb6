/*
 * Checks how JSON files become live objects and how objects become text again. A test writes files
 * into the fixture's content, loads them as a scene, template or data asset, then looks at the
 * fields that arrived or at the error text. Components, assets and nested records share one
 * mechanism: a Fields method names the members to a visitor, and the type name in the file selects
 * the registered class. Small builders wrap the JSON around the part a case is about. Probe's call
 * log shows whether callbacks ran; it outlives a world, so it is cleared before a check.
 */
#include "Probe.h"
#include "testkit/WorldFixture.h"

#include <engine/core/Assets.h>
#include <engine/core/BoundEvent.h>
#include <engine/core/Serialization.h>
#include <engine/core/Transform.h>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace engine;
using coretest::Calls;
using coretest::Probe;

namespace {

class Catalogue : public DataAsset {
  ENGINE_TYPE(Catalogue)
 public:
  // A plain record with no base class or registration: its own Fields is enough for a list of them
  // to be read. The position in the list becomes part of an error's path, as in 'entries[0].nam'.
  struct Entry {
    std::string name;
    int level = 0;
    void Fields(FieldVisitor& f) { f("name", name)("level", level); }
  };
  std::vector<Entry> entries;
  // A file gives this as a content path such as "templates/Monster", not as an "@" id like the
  // references between objects.
  AssetRef<Template> prefab;
  void Fields(FieldVisitor& f) override { f("entries", entries)("prefab", prefab); }
};

// One field of every numeric kind the field machinery reads.
enum class GaugeMode : uint8_t { Off = 0, On = 1 };
// The initial values matter: a part the file leaves out keeps its default, which is how a tint of
// three numbers ends up with an alpha of 1.
class Gauge : public Component {
  ENGINE_TYPE(Gauge)
 public:
  int count = 0;
  unsigned char small = 0;
  // The accepted range is that of the underlying uint8_t, 0 to 255, and not the list of named
  // values, so -1 is refused with that range in the message and 1 reads as On.
  GaugeMode mode = GaugeMode::Off;
  float speed = 0;
  double precise = 0;
  bool on = false;
  std::string label;
  Vector2 size;
  Vector3 offset;
  Color tint;
  Quaternion turn;
  void Fields(FieldVisitor& f) override {
    f("count", count)("small", small)("mode", mode)("speed", speed)("precise", precise)("on", on)("label", label)(
        "size", size)("offset", offset)("tint", tint)("turn", turn);
  }
};

class Button : public Component {
  ENGINE_TYPE(Button)
 public:
  // In a file this is a "calls" list whose entries pair a target id with a method name. An entry
  // naming an unknown method does not stop the scene from loading.
  BoundEvent onClick;
  void Fields(FieldVisitor& f) override { f("onClick", onClick); }
};

// The references run both ways: brain names @arm and @armProbe, which come later in the text, and
// armProbe names @root above it. They can therefore be bound only when the whole tree is known.
// Ids serve objects and components alike, and the type of the field decides which of the two fits.
const char* kTemplate = R"({"kind": "template", "root":
  {"name": "Monster", "id": "root", "components": [
     {"type": "Probe", "id": "brain", "fields": {"label": "brain", "other": "@arm", "peer": "@armProbe",
                                                  "points": [[1, 2, 3], [4, 5, 6]]}}],
   "children": [{"name": "Arm", "id": "arm", "position": [1, 0, 0],
                 "components": [{"type": "Probe", "id": "armProbe", "fields": {"label": "arm", "other": "@root"}}]}]}})";

}  // namespace

// Files name their types as text, and a component type that is not registered makes the load fail
// with "unknown component type", as the "Nope" cases show.
ENGINE_REGISTER_ASSET(Catalogue)
ENGINE_REGISTER_COMPONENT(Button)
ENGINE_REGISTER_COMPONENT(Gauge)

namespace {

// The opening text is 27 bytes long. Some expected errors below contain byte positions and file
// sizes, so even a changed space here shifts them.
std::string SceneOf(const std::string& objects) { return R"({"kind":"scene","objects":[)" + objects + "]}"; }
// A scene whose one object "A" holds a Gauge with these fields.
std::string GaugeWith(const std::string& fields) {
  // The text before the fields is 52 bytes, so with SceneOf's 27 the first field starts at byte
  // 79. With no fields the scene is 85 bytes long and the Gauge keeps its defaults.
  return SceneOf(R"({"name":"A","components":[{"type":"Gauge","fields":{)" + fields + "}}]}");
}
// The members follow a comma, so they must not be empty and must not begin with a comma of their
// own.
std::string ObjectWith(const std::string& members) { return SceneOf(R"({"name":"A",)" + members + "}"); }
// Objects `depth` deep, the innermost holding `innermost` members.
std::string Nested(int depth, const std::string& innermost = "") {
  std::string text;
  // Every level but the innermost opens a children list: a depth of 2 gives
  // {"name":"N","children":[{"name":"N" at this point.
  for (int i = 0; i < depth; ++i) text += R"({"name":"N")" + std::string(i + 1 < depth ? R"(,"children":[)" : "");
  // Follows the innermost name directly, so a non-empty text has to bring its own leading comma.
  text += innermost;
  // Closes from the inside out. The innermost object has no children list to close and gets "}",
  // the others "]}", which completes the example as }]}.
  for (int i = 0; i < depth; ++i) text += i == 0 ? "}" : "]}";
  return text;
}

}  // namespace

TEST(SceneFile, InstantiateCopiesFieldsAndRemapsReferencesIntoTheCopy) {
  testkit::WorldFixture fx;
  fx.content().Write("templates/Monster.json", kTemplate);
  auto* tmpl = Resources::LoadAt<Template>("templates/Monster");
  ASSERT_NE(tmpl, nullptr);
  GameObject* holder = GameObject::Create("Holder");
  GameObject* a = Instantiate(tmpl, holder->transform());
  GameObject* b = Instantiate(tmpl);
  // Two copies of one template show that each has its own arm: a reference left pointing at the
  // template, or at the other copy, would fail for at least one of them.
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
  // The holder and the monster's root sit at the origin, so the arm's local x of 1 is its world x
  // too.
  EXPECT_NEAR(a->transform()->Find("Arm")->position().x, 1.0f, 1e-6f);
  // A reference to something outside the copied tree is kept, not remapped.
  b->GetComponent<Probe>()->other = holder;
  // Here the source is a live object and not a template. Its peer lies inside the copied tree and
  // is remapped, while the holder lies outside it.
  GameObject* c = Instantiate(b);
  EXPECT_EQ(c->GetComponent<Probe>()->other.get(), holder);
  EXPECT_EQ(c->GetComponent<Probe>()->peer.get(), c->transform()->Find("Arm")->gameObject()->GetComponent<Probe>());
}

TEST(SceneFile, LoadErrorsNameFileObjectAndFieldAndNothingHalfLoads) {
  // An extra content file that a case needs, such as a template its scene places.
  struct File {
    const char* path;
    std::string text;
  };
  struct Case {
    // Labels the case in failure output; it plays no part in the load.
    const char* what;
    // The depth cases are sized so that one particular limit answers. 101 nested objects need
    // about 203 JSON levels, under the 256 allowed, so the object limit of 100 is the one
    // reported; 10,000 objects pass the JSON limit first. The placed template has 50 levels and
    // its scene 60: each file is within the limit alone, but together they reach 110.
    std::string json;
    // A part of the message, not all of it. A message leads from the file through the object path
    // ("A/B") and the component to the field or element, and an object without a usable name
    // appears as "GameObject". Two numbers come from the builders: the long label's opening quote
    // follows 79 bytes of scene text and 9 of its key, hence byte 88, and the oversized file is
    // 16777216 spaces plus the 85-byte scene, hence 16777301.
    std::string expect;
    // Empty by default, so cases that need only the scene can leave it out. The self-use case
    // needs two files, because Loop places Via and Via places Loop, and the message has to name
    // the one in between.
    std::vector<File> others = {};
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
      // Component fields of each kind given what does not fit them.
      {"integer given a fraction", GaugeWith(R"("count": 14.5)"),
       "Bad.json: A: Gauge: field 'count': expected an integer, got 14.5"},
      {"integer beyond its type", GaugeWith(R"("count": 3000000000)"),
       "field 'count': 3000000000 is out of range (-2147483648 to 2147483647)"},
      {"integer given 1e300", GaugeWith(R"("count": 1e300)"), "field 'count': 1e+300 is out of range"},
      {"integer beyond a double", GaugeWith(R"("count": 1e999)"), "field 'count': a number beyond 1.8e308 is out of range"},
      {"byte beyond its type", GaugeWith(R"("small": 256)"), "field 'small': 256 is out of range (0 to 255)"},
      {"enumeration beyond its type", GaugeWith(R"("mode": -1)"), "field 'mode': -1 is out of range (0 to 255)"},
      {"float beyond the largest float", GaugeWith(R"("speed": 1e308)"), "field 'speed': 1e+308 is out of range"},
      {"float below a double", GaugeWith(R"("speed": -1e999)"), "field 'speed': a number below -1.8e308 is out of range"},
      {"double beyond a double", GaugeWith(R"("precise": 1e999)"), "field 'precise': a number beyond 1.8e308 is out of range (that of a double)"},
      {"boolean given 1", GaugeWith(R"("on": 1)"), "field 'on': expected a boolean, got number"},
      {"string given 3", GaugeWith(R"("label": 3)"), "field 'label': expected a string, got number"},
      {"3-vector of 2 numbers", GaugeWith(R"("offset": [1, 2])"), "field 'offset': expected 3 numbers, got 2"},
      {"2-vector of 3 numbers", GaugeWith(R"("size": [1, 2, 3])"), "field 'size': expected 2 numbers, got 3"},
      {"vector element beyond a float", GaugeWith(R"("offset": [0, 1e39, 0])"),
       "field 'offset[1]': 1e+39 is out of range"},
      {"colour element beyond a double", GaugeWith(R"("tint": [1, 1, 1, 1e999])"), "field 'tint[3]': a number beyond"},
      {"quaternion that is no rotation", GaugeWith(R"("turn": [0, 0, 0, 2])"),
       "field 'turn': expected a unit quaternion (x, y, z, w), got one of length 2"},
      {"rotation of 2 numbers", GaugeWith(R"("turn": [90, 0])"),
       "field 'turn': expected 3 Euler angles or 4 quaternion numbers, got 2"},
      {"Euler angle beyond a double", GaugeWith(R"("turn": [0, 1e999, 0])"), "field 'turn[1]': a number beyond"},
      // The object's own members, named as fields are.
      {"name given 3", SceneOf(R"({"name": 3})"), "Bad.json: GameObject: field 'name': expected a string, got number"},
      {"child name given 3", ObjectWith(R"("children": [{"name": 3}])"), "Bad.json: A/GameObject: field 'name'"},
      {"tag given 3", ObjectWith(R"("tag": 3)"), "Bad.json: A: field 'tag': expected a string, got number"},
      {"layer given 14.5", ObjectWith(R"("layer": 14.5)"), "Bad.json: A: field 'layer': expected an integer, got 14.5"},
      {"layer given a string", ObjectWith(R"("layer": "x")"), "A: field 'layer': expected an integer, got string"},
      {"layer beyond a double", ObjectWith(R"("layer": 1e999)"), "A: field 'layer': a number beyond 1.8e308"},
      {"active given 1", ObjectWith(R"("active": 1)"), "A: field 'active': expected a boolean, got number"},
      {"rotation given a string", ObjectWith(R"("rotation": "up")"), "A: field 'rotation': expected an array of numbers"},
      {"quaternion with a string in it", ObjectWith(R"("rotation": [0, 0, "x", 1])"),
       "A: field 'rotation': expected an array of numbers"},
      {"position of 2 numbers", ObjectWith(R"("position": [1, 2])"), "A: field 'position': expected 3 numbers, got 2"},
      {"position beyond a float", ObjectWith(R"("position": [1e308, 0, 0])"), "A: field 'position[0]': 1e+308"},
      {"scale beyond a double", ObjectWith(R"("scale": [1, 1, 1e999])"), "A: field 'scale[2]': a number beyond"},
      {"kind given 3", R"({"kind": 3, "objects": []})", "Bad.json: field 'kind': expected a string, got number"},
      {"name over the limit", SceneOf(R"({"name": ")" + std::string(ContentLimits::kNameBytes + 1, 'n') + R"("})"),
       "field 'name': longer than the limit of 1024 bytes"},
      // Limits of the file itself.
      {"objects nested past the limit", SceneOf(Nested(ContentLimits::kObjectDepth + 1)),
       "Bad.json: objects nest deeper than the limit of 100 levels (below 'N/N/N/"},
      {"children 10,000 deep", SceneOf(Nested(10'000)), "Bad.json: JSON nests deeper than the limit of 256 levels"},
      {"template placed past the limit", SceneOf(Nested(60, R"(,"children":[{"template":"templates/Deep"}])")),
       "Bad.json: objects nest deeper than the limit of 100 levels",
       {{"templates/Deep.json", R"({"kind":"template","root":)" + Nested(50) + "}"}}},
      {"string over the limit", GaugeWith(R"("label": ")" + std::string(ContentLimits::kStringBytes + 1, 's') + R"(")"),
       "Bad.json: the string at byte 88 is longer than the limit of 65536 bytes"},
      {"file over the limit", std::string(ContentLimits::kFileBytes, ' ') + GaugeWith(""),
       "Bad.json: the file has 16777301 bytes, more than the limit of 16777216"},
      {"malformed after a number beyond a double", R"({"kind": "scene", "objects": [1e999, ]})",
       "Bad.json: malformed JSON at byte 38"},
      // Templates are held to the same checks, and may not use themselves.
      {"template with a number beyond a double", SceneOf(R"({"template":"templates/Far"})"),
       "templates/Far.json: Far: Gauge: field 'count': a number below -1.8e308",
       {{"templates/Far.json", R"({"kind":"template","root":{"name":"Far","components":[{"type":"Gauge","fields":{"count":-1e999}}]}})"}}},
      {"template whose kind is no string", SceneOf(R"({"template":"templates/K"})"),
       "templates/K.json: field 'kind': expected a string, got number",
       {{"templates/K.json", R"({"kind":3,"root":{"name":"K"}})"}}},
      {"template that uses itself", SceneOf(R"({"template":"templates/Loop"})"),
       "'templates/Loop' uses itself (through templates/Via)",
       {{"templates/Loop.json", R"({"kind":"template","root":{"name":"L","children":[{"template":"templates/Via"}]}})"},
        {"templates/Via.json", R"({"kind":"template","root":{"name":"V","children":[{"template":"templates/Loop"}]}})"}}},
  };
  for (auto& c : cases) {
    // A new world and content for each case, so neither files nor objects carry over into the
    // next.
    testkit::WorldFixture fx;
    Calls().clear();
    fx.content().Write("scenes/Bad.json", c.json);
    for (const File& f : c.others) fx.content().Write(f.path, f.text);
    // A template that loads on its own stays loaded, as any other: count it in.
    for (const File& f : c.others) Resources::LoadObject(std::string(f.path).substr(0, std::strlen(f.path) - 5), nullptr);
    // Taken after the templates are loaded; taken earlier, the objects of Deep would look like
    // leftovers of the failed scene.
    size_t before = fx.world().objectCount();
    std::string err;
    EXPECT_FALSE(fx.world().LoadSceneNow("Bad", &err)) << c.what;
    // The message is cut to 300 characters because an object path 100 levels deep would bury the
    // useful part.
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.what << ": " << err.substr(0, 300);
    // An equal count means that objects built before the error was found are gone again.
    EXPECT_EQ(fx.world().objectCount(), before) << c.what;
    // A Probe logs its creation, so in the cases that hold one an empty log shows the load gave up
    // before any callback.
    EXPECT_TRUE(Calls().empty()) << c.what << ": no callback ran";
  }
}

TEST(SceneFile, NumbersAtTheEdgeOfTheirFieldStillLoad) {
  testkit::WorldFixture fx;
  // Each value sits on the last step its field accepts. 255.0 is written with a point but is
  // whole, so it fits an integer; 1e-999 is too small for a double and becomes zero instead of an
  // error; and the turn has length 1, as 0.36 + 0.64 = 1.
  fx.content().Write("scenes/Edge.json", SceneOf(R"({"name":"A","layer":2147483647,"components":[{"type":"Gauge","fields":{
      "count": -2147483648, "small": 255.0, "mode": 1, "speed": 3.40282347e38, "precise": 1e308,
      "offset": [-3.40282347e38, 1e-999, 0], "tint": [1, 0.5, 0.25], "turn": [0, 0, 0.6, 0.8]}}]})"));
  ASSERT_TRUE(fx.world().LoadSceneNow("Edge"));
  auto* g = FindObjectOfType<Gauge>();
  EXPECT_EQ(g->gameObject()->layer, 2147483647);
  EXPECT_EQ(g->count, -2147483648);
  EXPECT_EQ(g->small, 255);
  EXPECT_EQ(g->mode, GaugeMode::On);
  // The decimal text rounds to exactly the largest float, so an exact comparison is right here.
  EXPECT_EQ(g->speed, std::numeric_limits<float>::max());
  EXPECT_EQ(g->precise, 1e308);
  EXPECT_EQ(g->offset.x, -std::numeric_limits<float>::max());
  EXPECT_EQ(g->offset.y, 0.0f) << "too close to zero is zero";
  EXPECT_EQ(g->tint.a, 1.0f) << "a colour of three numbers keeps its alpha";
  EXPECT_NEAR(g->turn.w, 0.8f, 1e-6f);
}

// Euler angles in a file turn Z first, then X, then Y (left-handed, Y up); four numbers are
// (x, y, z, w). Each row turns points whose images are worked out by hand, so a reader
// that swaps the axes or the order, or reads w first, turns them elsewhere.
TEST(SceneFile, RotationsInFilesTurnPointsAsTheFormatSays) {
  // The three axes double as test points and as images, since a quarter turn carries one axis onto
  // another or onto its opposite.
  const Vector3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  // Take [90, 90, 0] with up: Z does nothing, X carries up to forward, then Y carries forward to
  // right. With Y before X, up would stay up and then end at forward, so the row tells the two
  // orders apart. In the last row, reading w first would give a quarter turn about Z and send up
  // sideways. 0.70710678 is the sine and cosine of 45 degrees, half of the 90 turned.
  struct Case {
    const char* rotation;
    Vector3 point, image;
  } cases[] = {
      {"[90, 0, 0]", forward, {0, -1, 0}},
      {"[0, 90, 0]", forward, right},
      {"[0, 0, 90]", right, up},
      {"[90, 90, 0]", up, right},
      {"[0, 90, 90]", right, up},
      {"[90, 0, 90]", right, forward},
      {"[0, 0.70710678, 0, 0.70710678]", forward, right},
      {"[0.70710678, 0, 0, 0.70710678]", up, forward},
  };
  for (const Case& c : cases) {
    // A new world per row, so the lookup below can only find this row's Gauge.
    testkit::WorldFixture fx;
    fx.content().Write("scenes/Turned.json",
                       SceneOf(std::string(R"({"name":"A","rotation":)") + c.rotation +
                               R"(,"components":[{"type":"Gauge","fields":{"turn":)" + c.rotation + "}}]}"));
    ASSERT_TRUE(fx.world().LoadSceneNow("Turned")) << c.rotation;
    auto* g = FindObjectOfType<Gauge>();
    // The same text was read twice, once as the object's own rotation and once as a component
    // field, and both must follow the one convention.
    for (Quaternion q : {g->transform()->localRotation(), g->turn}) {
      Vector3 seen = q * c.point;
      EXPECT_NEAR(seen.x, c.image.x, 1e-5f) << c.rotation;
      EXPECT_NEAR(seen.y, c.image.y, 1e-5f) << c.rotation;
      EXPECT_NEAR(seen.z, c.image.z, 1e-5f) << c.rotation;
    }
  }
}

TEST(SceneFile, AFailedLoadKeepsTheCurrentScene) {
  testkit::WorldFixture fx;
  fx.content().Write("scenes/Good.json", R"({"kind":"scene","objects":[{"name":"Stay","components":[{"type":"Probe"}]}]})");
  fx.content().Write("scenes/Bad.json", R"({"kind":"scene","objects":[{"name":"X","components":[{"type":"Nope"}]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Good"));
  EXPECT_FALSE(fx.world().LoadSceneNow("Bad"));
  EXPECT_EQ(SceneManager::activeSceneName(), "Good");
  // The scene's name alone could survive while its objects were lost, so the root itself is
  // checked as well.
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
  // The second entry is checked because it shows that each list element received its own values.
  EXPECT_EQ(cat->entries[1].name, "two");
  ASSERT_TRUE(cat->prefab);
  EXPECT_EQ(cat->prefab->root()->name(), "Monster");
  // The same pointer comes back: assets are shared, so a change made through one user is seen by
  // the others.
  EXPECT_EQ(Resources::LoadAt<Catalogue>("assets/Catalogue"), cat) << "loaded once";
  std::string err;
  // The key lacks its last letter, and the error must name the list position as well as the key.
  fx.content().Write("assets/Broken.json", R"({"kind":"asset","type":"Catalogue","fields":{"entries":[{"nam":"x"}]}})");
  EXPECT_EQ(Resources::LoadAt<Catalogue>("assets/Broken", &err), nullptr);
  EXPECT_NE(err.find("unknown field 'entries[0].nam'"), std::string::npos) << err;
  // Range checks reach into nested records: 1e300 is a valid double but does not fit the int
  // level.
  fx.content().Write("assets/Huge.json", R"({"kind":"asset","type":"Catalogue","fields":{"entries":[{"level":1e300}]}})");
  EXPECT_EQ(Resources::LoadAt<Catalogue>("assets/Huge", &err), nullptr);
  EXPECT_NE(err.find("assets/Huge.json: Catalogue: field 'entries[0].level': 1e+300 is out of range"), std::string::npos)
      << err;
  // A path that climbs upwards with ".." yields null like any other failed load.
  EXPECT_EQ(Resources::LoadAt<Catalogue>("../outside", &err), nullptr);
}

TEST(SceneFile, WrittenFilesLoadBackToTheSameFile) {
  testkit::WorldFixture fx;
  fx.content().Write("templates/Monster.json", kTemplate);
  auto* tmpl = Resources::LoadAt<Template>("templates/Monster");
  ASSERT_NE(tmpl, nullptr);
  // The first written text is the reference, not kTemplate, whose layout was chosen by hand.
  // Writing, loading and writing again must give identical text, so anything lost or reordered on
  // the way shows up as a difference.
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
  // Loading already logged the Probe's own callbacks; they are dropped so that only the effect of
  // Invoke remains.
  Calls().clear();
  FindObjectOfType<Button>()->onClick.Invoke();
  // The log says "target" because the label takes precedence over the object's name "Ui". The
  // unknown second call adds nothing and does not prevent the first.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"target:ping"}));
  EXPECT_EQ(fx.errorCount(), 1) << "the unknown method is reported";
}

TEST(SceneFile, NonFiniteFloatsAreWrittenSoTheFileStillLoads) {
  testkit::WorldFixture fx;
  GameObject* go = GameObject::Create("Far");
  // JSON has no notation for infinity, so the writer has to put down a number the loader will
  // accept.
  go->AddComponent<Probe>()->speed = std::numeric_limits<float>::infinity();
  fx.content().Write("templates/Far.json", WriteTemplate(go));
  auto* again = Resources::LoadAt<Template>("templates/Far");
  ASSERT_NE(again, nullptr);
  // The value comes back as the largest finite float: the sign and the sense of "very large"
  // survive, infinity itself does not.
  EXPECT_EQ(again->root()->GetComponent<Probe>()->speed, std::numeric_limits<float>::max());
}
