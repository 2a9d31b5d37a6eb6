/*
 * Loads small scenes written as JSON and checks which module templates are built under the
 * constructor's container and in what order the managers start. ProbeManager logs a line from
 * Init, so the recorded log doubles as the record of the start order. The fixture's constructor
 * writes configuration, templates and scenes before a test loads its first scene, and the tests
 * then change that content or load further scenes. The final test boots from the repository's
 * content instead of the content written here.
 */
#include <NerrinPlugin/Launcher/IInitializable.h>
#include <NerrinPlugin/Launcher/ModuleVersions.h>
#include <NerrinPlugin/Launcher/SceneConstructor.h>
#include <engine/core/Fields.h>
#include <engine/core/Transform.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/World.h>
#include <gmock/gmock.h>

#include "LoggingTestKit.h"

namespace logging_test {
namespace {

using NerrinPlugin::Launcher::IInitializable;
using NerrinPlugin::Launcher::ModuleVersions;
using NerrinPlugin::Launcher::SceneConstructor;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::SizeIs;

// A module manager that says when it starts.
class ProbeManager : public engine::Component, public IInitializable {
  ENGINE_TYPE(ProbeManager)

 public:
  // The names given here are the keys that the "fields" objects in the scene and template JSON
  // use, so renaming one means changing the JSON text below too.
  void Fields(engine::FieldVisitor& f) override { f("_name", _name)("_priority", _priority); }
  int Priority() const override { return _priority; }
  // Reaches the log as "M: init " plus the name, the prefix by which StartUp picks the line out.
  void Init() override { engine::Log::Message("init " + _name); }

 private:
  std::string _name;
  int _priority = 0;
};

// Builds one member without outer braces or a trailing comma, since the caller joins several into
// an object. Module("xpromo") gives "xpromo": {"version": "1.0.0", "requirements": {}}.
std::string Module(const char* key) {
  return std::string("\"") + key + "\": {\"version\": \"1.0.0\", \"requirements\": {}}";
}

// Both strings are pasted into the JSON unescaped, so they must not contain quotes or backslashes.
// The closing run ends the fields, the component, the component list, the root and the template,
// in that order.
std::string ProbeTemplate(const char* name, const char* probe, int priority) {
  return std::string(R"({"kind": "template", "root": {"name": ")") + name +
         R"(", "components": [{"type": "ProbeManager", "fields": {"_name": ")" + probe +
         R"(", "_priority": )" + std::to_string(priority) + "}}]}}";
}

class SceneConstructorTest : public LoggingTest {
 protected:
  SceneConstructorTest() {
    const auto& content = fx.content();
    // The order here differs from the order of priorities on purpose: children are expected in
    // this order, start-up by priority. No template is written for "missing", and the one for
    // "broken" names a component type that is not registered.
    content.Write("resources/moduleConfig.txt",
                  "{" + Module("xpromo") + ", " + Module("ads-applovin") + ", " + Module("missing") + ", " +
                      Module("broken") + ", " + Module("analytics") + ", " + Module("logging") + "}");
    content.Write("resources/Prefabs/Xpromo.json", ProbeTemplate("Xpromo", "xpromo", 50));
    content.Write("resources/Prefabs/Analytics.json", ProbeTemplate("Analytics", "analytics", 10));
    // If this template were built although an AppLovin object already stands under Ads, its probe
    // would add an extra start-up line and fail the exact comparison.
    content.Write("resources/Prefabs/Applovin.json", ProbeTemplate("Applovin", "applovin (must not be made)", 99));
    content.Write("resources/Prefabs/Broken.json",
                  R"({"kind": "template", "root": {"name": "Broken", "components": [{"type": "NotInThisBuild"}]}})");
    // The source sits on a child object, so the manager has to look below its own object to find
    // it.
    content.Write("resources/Prefabs/Logging.json", R"({"kind": "template", "root": {"name": "Logging",
        "components": [{"type": "LoggingManager"}],
        "children": [{"name": "Console", "components": [{"type": "ConsoleLoggingSource"}]}]}})");
    // The container already holds the ads module with its ad source, and an inactive manager.
    content.Write("scenes/Start.json", R"({"kind": "scene", "objects": [{"name": "Plugin",
        "components": [{"type": "SceneConstructor"}],
        "children": [
          {"name": "Ads", "components": [{"type": "ProbeManager", "fields": {"_name": "ads", "_priority": 30}}],
           "children": [{"name": "AppLovin"}]},
          {"name": "Off", "active": false,
           "components": [{"type": "ProbeManager", "fields": {"_name": "inactive", "_priority": 5}}]}]}]})");
    // Contains no SceneConstructor, so loading it tests only whether the modules survive a change
    // of scene.
    content.Write("scenes/Level.json", R"({"kind": "scene", "objects": [{"name": "Road"}]})");
    content.Write("scenes/StartAgain.json",
                  R"({"kind": "scene", "objects": [{"name": "Plugin", "components": [{"type": "SceneConstructor"}]}]})");
  }

  // Lists direct children only, in sibling order. Objects further down, such as AppLovin under
  // Ads, need a call on their own parent.
  std::vector<std::string> ChildNames(engine::Transform* t) {
    std::vector<std::string> names;
    for (int i = 0; i < t->childCount(); ++i) names.push_back(t->GetChild(i)->gameObject()->name());
    return names;
  }

  // The start-up lines, in the order they were logged.
  std::vector<std::string> StartUp() {
    // Keeps three kinds of line: the constructor's announcements, the probes' own lines and the
    // console source's start line. Warnings about missing templates are dropped, so tests can
    // compare the rest exactly.
    std::vector<std::string> out;
    for (const std::string& line : fx.logLines())
      if (line.find("initialising") != std::string::npos || line.starts_with("M: init ") ||
          line == "M: Console logging active")
        out.push_back(line);
    return out;
  }
};

TEST_F(SceneConstructorTest, BuildsTheListedModulesAndInitialisesTheActiveManagersByPriority) {
  ASSERT_TRUE(fx.world().LoadSceneNow("Start"));
  auto* constructor = engine::FindObjectOfType<SceneConstructor>();
  ASSERT_NE(constructor, nullptr);
  engine::Transform* container = constructor->container();
  EXPECT_EQ(container, constructor->transform()) << "no container set: the constructor's own object";

  // The two objects from the scene come first, then the built modules in configuration order.
  // "missing" and "broken" leave no child behind, not even an empty one.
  EXPECT_THAT(ChildNames(container), ElementsAre("Ads", "Off", "Xpromo", "Analytics", "Logging"));
  EXPECT_THAT(ChildNames(container->Find("Ads")), ElementsAre("AppLovin")) << "ads-applovin already stands";
  // Start-up runs by ascending priority: 0, 10, 30, 50. The inactive manager with priority 5 would
  // stand between the first two if it were started. The console line follows the LoggingManager
  // line directly, so logging is running before the next manager starts.
  EXPECT_THAT(StartUp(), ElementsAre("M: SceneConstructor: initialising LoggingManager (priority 0)",
                                     "M: Console logging active",
                                     "M: SceneConstructor: initialising ProbeManager (priority 10)", "M: init analytics",
                                     "M: SceneConstructor: initialising ProbeManager (priority 30)", "M: init ads",
                                     "M: SceneConstructor: initialising ProbeManager (priority 50)", "M: init xpromo"));
  EXPECT_THAT(fx.logLines(), IsSupersetOf({"W: Failed to find prefab Missing", "W: Failed to find prefab Broken"}));
  EXPECT_THAT(LinesWith("W: Module template Prefabs/Broken could not be loaded"), SizeIs(1));
  EXPECT_EQ(fx.errorCount(), 0);
  EXPECT_FALSE(engine::Application::quitRequested()) << "a missing module must not end the game";
}

TEST_F(SceneConstructorTest, TheModulesOutliveSceneLoadsAndALaterConstructorBuildsNothing) {
  ASSERT_TRUE(fx.world().LoadSceneNow("Start"));
  // A Ref turns false once its object is destroyed, so it can still be tested after a scene load,
  // where a raw pointer might dangle.
  engine::Ref<LoggingManager> manager(LoggingManager::Existing());
  ASSERT_TRUE(manager);
  ASSERT_TRUE(fx.world().LoadSceneNow("Level"));
  // Destruction waits for the end of the frame, so a frame has to pass before survival means
  // anything.
  fx.Tick();
  EXPECT_TRUE(manager);
  EXPECT_EQ(LoggingManager::Instance(), manager.get());

  // This scene brings a second constructor with an empty container, which must notice the earlier
  // build and leave the running managers alone.
  ASSERT_TRUE(fx.world().LoadSceneNow("StartAgain"));
  fx.Tick();
  EXPECT_TRUE(manager) << "a second build would replace the managers and rotate the logs again";
  EXPECT_THAT(fx.world().FindObjectsOfType<LoggingManager>(), SizeIs(1));
  EXPECT_THAT(LinesWith("already built"), SizeIs(1));
}

TEST_F(SceneConstructorTest, WithoutAConfigurationNothingIsBuiltAndWhatStandsIsStillInitialised) {
  // The fixture's constructor has already written the file, so it must be removed before the scene
  // loads.
  std::filesystem::remove(fx.content().path() / "resources/moduleConfig.txt");
  ASSERT_TRUE(fx.world().LoadSceneNow("Start"));
  EXPECT_THAT(ChildNames(engine::FindObjectOfType<SceneConstructor>()->container()), ElementsAre("Ads", "Off"));
  EXPECT_THAT(StartUp(), ElementsAre("M: SceneConstructor: initialising ProbeManager (priority 30)", "M: init ads"));
  EXPECT_EQ(fx.errorCount(), 0);
}

// The repository's own configuration and templates, as the start scene uses them.
class RepositoryContentTest : public LoggingTest {
 protected:
  // Writes no content of its own, so the scene, the configuration and the templates come from what
  // the base fixture sets up when given true.
  RepositoryContentTest() : LoggingTest(true) {}
};

TEST_F(RepositoryContentTest, PluginBootBuildsTheLoggingModuleAndLogsItsStartWithoutErrors) {
  ASSERT_TRUE(fx.world().LoadSceneNow("PluginBoot"));
  fx.Tick(3);
  // The match is exact in content and order, so adding a module to the repository's configuration
  // means extending this list.
  EXPECT_THAT(ModuleVersions::GetAvailableModules(),
              ElementsAre("logging", "analytics", "analytics-appsflyer", "analytics-firebase",
                          "analytics-gameanalytics", "ads", "ads-applovin", "xpromo"));
  LoggingManager* manager = LoggingManager::Existing();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject()->path(), "Plugin/Logging");
  // One source for each of the three "logging active" lines expected below.
  EXPECT_THAT(manager->sources(), SizeIs(3));
  EXPECT_THAT(fx.logLines(), IsSupersetOf({"M: SceneConstructor: initialising LoggingManager (priority 0)",
                                           "M: Console logging active", "M: Crashlytics logging active",
                                           "M: Local file logging active", "M: NerrinID generated: Nerrin_device1"}));
  EXPECT_EQ(fx.errorCount(), 0);
  EXPECT_FALSE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace logging_test

using logging_test::ProbeManager;
// Makes the type name "ProbeManager" in the JSON resolvable. The using declaration above lets the
// macro name the class without its namespace.
ENGINE_REGISTER_COMPONENT(ProbeManager)
