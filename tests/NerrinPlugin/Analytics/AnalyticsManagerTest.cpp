/*
 * Runs AnalyticsManager against scene objects whose components write down what they are asked, to
 * check which services get an event and in what order. A test writes scene JSON or builds objects
 * by hand, calls Init so the manager collects the sources below it, then fires events and compares
 * the whole journal with the expected text. The journal and the list of parameter pointers are
 * globals shared by every probe, so the fixture empties them for each test. Sources are in place
 * before Init is called, and tests about events alone clear what Init wrote.
 */
#include <NerrinPlugin/Analytics/AnalyticsManager.h>
#include <NerrinPlugin/Analytics/DesignEventSender.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/World.h>
#include <gmock/gmock.h>

#include <functional>
#include <locale>
#include <stdexcept>

#include "AnalyticsTestKit.h"

namespace analytics_test {
namespace {

using NerrinPlugin::Analytics::AnalyticsManager;
using NerrinPlugin::Analytics::AnalyticsSourceType;
using NerrinPlugin::Analytics::DesignEventSender;
using NerrinPlugin::Analytics::IAnalyticsSource;
using NerrinPlugin::Analytics::SourceTypeName;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What every probe was asked, in order, as "Type.Operation(args)".
std::vector<std::string> g_journal;
// Map addresses as the probes received them, null included. Progression and design events add to
// it; the pointers are kept for comparing identity, not for reading the maps later.
std::vector<const CustomParams*> g_paramsSeen;

// A source that only writes down what reaches it.
class ProbeSource : public engine::Component, public IAnalyticsSource {
  ENGINE_TYPE(ProbeSource)

 public:
  // These names must match the keys that Probe writes under "fields". A probe made with
  // AddComponent gets no such values and keeps the member defaults.
  void Fields(engine::FieldVisitor& f) override { f("_type", _type)("_throws", _throws); }
  AnalyticsSourceType Type() const override { return _type; }
  void Init() override { Note("Init", {}); }
  void RecordCrossPromoImpression(std::string_view a, std::string_view c) override { Note("Impression", {a, c}); }
  void AttributeAndOpenStore(std::string_view a, std::string_view c) override { Note("Attribute", {a, c}); }
  void RecordPurchase(std::string_view cur, int amount, std::string_view type, std::string_view id,
                      std::string_view cart) override {
    // The view of the to_string temporary stays valid because the temporary lives until the whole
    // Note call ends, and Note copies the text into the journal entry.
    Note("Purchase", {cur, std::to_string(amount), type, id, cart});
  }
  void RecordBannerEvent(bool s, std::string_view p) override { Note("Banner", {s ? "true" : "false", p}); }
  void RecordInterstitialAdEvent(bool s, std::string_view p) override {
    Note("Interstitial", {s ? "true" : "false", p});
  }
  void RecordRewardedVideoEvent(bool s, std::string_view p) override { Note("Rewarded", {s ? "true" : "false", p}); }
  void RecordResourceEvent(std::string_view cur, float amount, std::string_view type, std::string_view id) override {
    // The cast drops the fraction to keep expected strings short: 5.0f is written as 5, where
    // to_string on the float would give 5.000000. An amount of 5.9 would also read 5.
    Note("Resource", {cur, std::to_string(static_cast<int>(amount)), type, id});
  }
  void RecordProgressionEvent(std::string_view progression, const CustomParams* params) override {
    // Stored before Note runs, so the pointer is recorded even when a throwing probe leaves no
    // journal entry.
    g_paramsSeen.push_back(params);
    Note("Progression", {progression});
  }
  void RecordErrorEvent(std::string_view message) override { Note("Error", {message}); }
  void RecordDesignEvent(std::string_view id, const CustomParams* params) override {
    g_paramsSeen.push_back(params);
    // Null params and a map without a "value" key both show as "-", so the journal cannot tell
    // these two apart.
    std::string value = params && params->Find("value") ? *params->Find("value") : "-";
    Note("Design", {id, value});
  }

 private:
  void Note(const char* op, std::vector<std::string_view> args) {
    // Init is exempt so that a failing probe can still be collected and initialised, and then fail
    // on its events. The throw comes before the push, so a failed call leaves nothing in the
    // journal.
    if (_throws && std::string_view(op) != "Init") throw std::runtime_error("sdk down");
    std::string text = std::string(SourceTypeName(_type)) + "." + op + "(";
    // A comma goes before every argument but the first, so USD and 3 become "USD,3". Empty
    // arguments still keep their place between commas.
    for (size_t i = 0; i < args.size(); ++i) text += (i ? "," : "") + std::string(args[i]);
    g_journal.push_back(text + ")");
  }

  // Tests that add a probe from code rely on this default: their entries start with AppsFlyer
  // whatever the object is called.
  AnalyticsSourceType _type = AnalyticsSourceType::AppsFlyer;
  bool _throws = false;
};

ENGINE_REGISTER_COMPONENT(ProbeSource)

std::string Probe(const char* name, int type, bool throws = false, bool active = true) {
  // Builds one child object as JSON text, with the source type as its enum number. The name is
  // pasted in unescaped, so it must not hold quotes or backslashes.
  return std::string(R"({"name": ")") + name + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "components": [{"type": "ProbeSource", "fields": {"_type": )" + std::to_string(type) +
         R"(, "_throws": )" + (throws ? "true" : "false") + "}}]}";
}

// AppsFlyer 0, GameAnalytics 1, Firebase 3, in that child order.
const std::vector<std::string> ThreeProbes = {Probe("AF", 0), Probe("GA", 1), Probe("FB", 3)};

class AnalyticsManagerTest : public AnalyticsTest {
 protected:
  // Globals outlive a single test, so without this reset one test's entries would show up in the
  // next one's expectations.
  AnalyticsManagerTest() {
    g_journal.clear();
    g_paramsSeen.clear();
  }

  /// A scene holding one manager with these editor fields and child objects, initialised.
  AnalyticsManager* Load(const std::string& fields, const std::vector<std::string>& children) {
    // Children are joined with commas in the order given, which becomes the child order the
    // manager sees. An empty list gives a valid empty array.
    std::string kids;
    for (const auto& c : children) kids += (kids.empty() ? "" : ",") + c;
    fx.content().Write("scenes/Analytics.json",
                       R"({"kind": "scene", "objects": [{"name": "Analytics", "components": [{"type": )"
                       R"("AnalyticsManager", "fields": )" +
                           fields + R"(}], "children": [)" + kids + "]}]}");
    std::string error;
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns
    // void. After a failed load the caller may get null.
    EXPECT_TRUE(fx.world().LoadSceneNow("Analytics", &error)) << error;
    auto* manager = AnalyticsManager::Existing();
    if (manager) manager->Init();
    // Drops the Init entries, so tests using this helper see just the events they fire.
    g_journal.clear();
    return manager;
  }
};

TEST_F(AnalyticsManagerTest, EmptyTargetListsReachEverySourceInChildOrderAfterInitialisingThem) {
  auto* manager = Load("{}", ThreeProbes);
  ASSERT_NE(manager, nullptr);
  EXPECT_THAT(manager->allTypes(), ElementsAre(AnalyticsSourceType::AppsFlyer, AnalyticsSourceType::GameAnalytics,
                                               AnalyticsSourceType::Firebase));

  // Two events in a row show that one event reaches all three sources before the next event
  // starts.
  manager->RecordBannerEvent(true, "main");
  manager->RecordPurchase("USD", 3, "gem", "g1", "shop");
  EXPECT_THAT(g_journal, ElementsAre("AppsFlyer.Banner(true,main)", "GameAnalytics.Banner(true,main)",
                                     "Firebase.Banner(true,main)", "AppsFlyer.Purchase(USD,3,gem,g1,shop)",
                                     "GameAnalytics.Purchase(USD,3,gem,g1,shop)", "Firebase.Purchase(USD,3,gem,g1,shop)"));
}

TEST_F(AnalyticsManagerTest, InitCollectsActiveSourcesOnceAndInitialisesThemInOrder) {
  // Written out here because Load would clear the Init entries this test is about. Firebase (3)
  // stands before AppsFlyer (0), so the result shows child order and not enum order, and the
  // inactive GameAnalytics child must be missing from both lists.
  fx.content().Write("scenes/Analytics.json",
                     R"({"kind": "scene", "objects": [{"name": "Analytics", "components": [{"type": "AnalyticsManager"}],)"
                     R"( "children": [)" + Probe("FB", 3) + "," + Probe("Off", 1, false, false) + "," + Probe("AF", 0) + "]}]}");
  ASSERT_TRUE(fx.world().LoadSceneNow("Analytics"));
  auto* manager = AnalyticsManager::Existing();
  manager->Init();
  // The second call must neither initialise the sources again nor list their types twice.
  manager->Init();
  EXPECT_THAT(g_journal, ElementsAre("Firebase.Init()", "AppsFlyer.Init()"));
  EXPECT_THAT(manager->allTypes(), ElementsAre(AnalyticsSourceType::Firebase, AnalyticsSourceType::AppsFlyer));
}

// One row of the table below: a label printed on failure, the call to make, and the complete
// journal it should leave.
struct FamilyCase {
  const char* name;
  std::function<void(AnalyticsManager&)> call;
  std::vector<std::string> expected;
};

TEST_F(AnalyticsManagerTest, EachEventFamilyGoesToItsOwnTargetListInListOrder) {
  // Lists hold enum numbers. Purchases use [1, 0], the reverse of the child order, so
  // GameAnalytics coming first proves that the list decides. Banner, interstitial and rewarded
  // events share the ads list, where [3, 3] gives two Firebase entries per event.
  auto* manager = Load(R"({"_crossPromoImpressionTargets": [3], "_crossPromoAttributionTargets": [0],)"
                       R"( "_purchaseEventTargets": [1, 0], "_adsEventTargets": [3, 3]})",
                       ThreeProbes);
  ASSERT_NE(manager, nullptr);
  const std::vector<FamilyCase> cases = {
      {"impression", [](AnalyticsManager& m) { m.RecordCrossPromoImpression("app", "cr"); }, {"Firebase.Impression(app,cr)"}},
      {"attribution", [](AnalyticsManager& m) { m.AttributeAndOpenStore("app", "cr"); }, {"AppsFlyer.Attribute(app,cr)"}},
      {"purchase",
       [](AnalyticsManager& m) { m.RecordPurchase("USD", 1, "t", "i", "c"); },
       {"GameAnalytics.Purchase(USD,1,t,i,c)", "AppsFlyer.Purchase(USD,1,t,i,c)"}},
      // A repeated type reaches its source again.
      {"banner", [](AnalyticsManager& m) { m.RecordBannerEvent(false, "p"); }, {"Firebase.Banner(false,p)", "Firebase.Banner(false,p)"}},
      {"interstitial",
       [](AnalyticsManager& m) { m.RecordInterstitialAdEvent(true, "p"); },
       {"Firebase.Interstitial(true,p)", "Firebase.Interstitial(true,p)"}},
      {"rewarded",
       [](AnalyticsManager& m) { m.RecordRewardedVideoEvent(true, "p"); },
       {"Firebase.Rewarded(true,p)", "Firebase.Rewarded(true,p)"}},
      // Families without a list of their own: the call's list, or every service.
      {"error to all", [](AnalyticsManager& m) { m.RecordErrorEvent("x"); }, {"AppsFlyer.Error(x)", "GameAnalytics.Error(x)", "Firebase.Error(x)"}},
      {"error to Firebase",
       [](AnalyticsManager& m) { m.RecordErrorEvent("x", {AnalyticsSourceType::Firebase}); },
       {"Firebase.Error(x)"}},
      {"resource to two",
       [](AnalyticsManager& m) {
         // Firebase before AppsFlyer is again the reverse of the child order, so a list passed
         // with the call sets the order too.
         m.RecordResourceEvent("gold", 5, "t", "i", {AnalyticsSourceType::Firebase, AnalyticsSourceType::AppsFlyer});
       },
       {"Firebase.Resource(gold,5,t,i)", "AppsFlyer.Resource(gold,5,t,i)"}},
      {"progression twice",
       [](AnalyticsManager& m) {
         // Repeats are kept in a list passed with the call, just as in a configured one.
         m.RecordProgressionEvent("L1", nullptr, {AnalyticsSourceType::GameAnalytics, AnalyticsSourceType::GameAnalytics});
       },
       {"GameAnalytics.Progression(L1)", "GameAnalytics.Progression(L1)"}},
      {"design to all",
       [](AnalyticsManager& m) { m.RecordDesignEvent("tap"); },
       {"AppsFlyer.Design(tap,-)", "GameAnalytics.Design(tap,-)", "Firebase.Design(tap,-)"}},
  };
  for (const auto& c : cases) {
    // All rows share one manager, so the journal is emptied before each call to compare that row
    // alone.
    g_journal.clear();
    c.call(*manager);
    EXPECT_EQ(g_journal, c.expected) << c.name;
  }
}

TEST_F(AnalyticsManagerTest, OneCustomParameterMapIsHandedToEverySource) {
  auto* manager = Load("{}", ThreeProbes);
  CustomParams params = Custom({{"k", "v"}});
  manager->RecordProgressionEvent("L1", &params);
  manager->RecordProgressionEvent("L2");
  // Compares addresses, not contents: a separate copy of the map for each source would fail here.
  // Three sources times two calls gives six entries, and the call without a map must arrive as
  // null.
  EXPECT_THAT(g_paramsSeen, ElementsAre(&params, &params, &params, nullptr, nullptr, nullptr));
}

TEST_F(AnalyticsManagerTest, AFailingSourceDoesNotCostTheOthersTheEvent) {
  // The throwing source comes first in child order, so a loop that stopped at the first failure
  // would leave Firebase without its event.
  auto* manager = Load("{}", {Probe("AF", 0, true), Probe("FB", 3)});
  manager->RecordErrorEvent("x");
  EXPECT_THAT(g_journal, ElementsAre("Firebase.Error(x)"));
  EXPECT_THAT(lines(), ElementsAre("Error: AnalyticsManager: the AppsFlyer source failed: sdk down"));
}

TEST_F(AnalyticsManagerTest, MisconfiguredSourcesAreReportedOnceAtInitAndNeverCrashAnEvent) {
  // A second Firebase source and a target list naming a service with no source.
  auto* manager = Load(R"({"_adsEventTargets": [4, 3, 4]})", {Probe("FB", 3), Probe("FB2", 3)});
  // Checked before any event is sent, so both reports come from loading and Init. Type 4 is listed
  // twice but reported once.
  EXPECT_THAT(lines(), ElementsAre("Error: AnalyticsManager: more than one analytics source of type Firebase; "
                                   "ignoring the one on Analytics/FB2",
                                   "Error: AnalyticsManager: _adsEventTargets names Facebook, which has no source; "
                                   "its events are dropped"));
  // Of [4, 3, 4] only the 3 has a source, and the second Firebase child was ignored, which leaves
  // exactly one entry.
  manager->RecordBannerEvent(true, "p");
  // A service without a source, named in the call itself, adds nothing to the journal.
  manager->RecordErrorEvent("x", {AnalyticsSourceType::Amplitude});
  EXPECT_THAT(g_journal, ElementsAre("Firebase.Banner(true,p)"));
}

TEST_F(AnalyticsManagerTest, ABareManagerMadeOnDemandReachesNoServiceAndGivesWayToTheModulesManager) {
  // The Ref tests false once its object is gone, which the check after the tick depends on; a raw
  // pointer could not show that.
  engine::Ref<AnalyticsManager> bare = AnalyticsManager::Instance();
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->initialized());
  bare->RecordBannerEvent(true, "early");
  EXPECT_THAT(g_journal, IsEmpty());

  // The module's manager arrives with the plugin's objects, which outlive scene loads.
  auto* module = engine::GameObject::Create("Analytics");
  engine::DontDestroyOnLoad(module);
  auto* child = engine::GameObject::Create("FB", module->transform());
  auto* manager = module->AddComponent<AnalyticsManager>();
  // Added after the manager but before its Init, which is when sources are collected.
  child->AddComponent<ProbeSource>();
  // The new manager must already be the current one here, before its Init and before a frame has
  // passed.
  EXPECT_EQ(AnalyticsManager::Instance(), manager);
  manager->Init();
  fx.Tick();
  EXPECT_FALSE(bare) << "the bare manager's object is gone";
  AnalyticsManager::Instance()->RecordBannerEvent(true, "later");
  // The "early" event is absent: what the bare manager received is not replayed to the sources
  // that arrive later.
  EXPECT_THAT(g_journal, ElementsAre("AppsFlyer.Init()", "AppsFlyer.Banner(true,later)"));
}

// A device language that writes a decimal comma, for everything that formats through
// the C++ locale.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(AnalyticsManagerTest, DesignEventSenderSendsItsValueWithADecimalPointWhateverTheLanguage) {
  // The value needs a fraction to show the difference, since a whole number could be written the
  // same way under both locales.
  fx.content().Write("scenes/Sender.json",
                     R"({"kind": "scene", "objects": [{"name": "Button", "components": [{"type": "DesignEventSender",)"
                     R"( "fields": {"_eventId": "tapShop", "_eventValue": 1.5}}]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Sender"));
  auto* sender = engine::FindObjectOfType<DesignEventSender>();
  ASSERT_NE(sender, nullptr);
  auto* module = engine::GameObject::Create("Analytics");
  module->AddComponent<AnalyticsManager>();
  engine::GameObject::Create("AF", module->transform())->AddComponent<ProbeSource>();
  AnalyticsManager::Instance()->Init();
  g_journal.clear();

  // The locale object takes ownership of the facet made with new, so nothing deletes it here. The
  // former global locale is kept for restoring.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // Bound in the editor: the registered method is what a button calls.
  bool invoked = engine::TypeRegistry::Invoke(sender, sender->typeInfo(), "Send");
  // Restored before the checks, because the global locale belongs to the whole process and would
  // otherwise affect later formatting and tests.
  std::locale::global(previous);
  EXPECT_TRUE(invoked);
  // The probe prints the "value" parameter after the event id. With the comma locale applied, the
  // entry would end in "tapShop,1,5)".
  EXPECT_THAT(g_journal, ElementsAre("AppsFlyer.Design(tapShop,1.5)"));
}

}  // namespace
}  // namespace analytics_test
