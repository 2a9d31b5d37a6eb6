/*
 * Checks how ModuleAssembler turns keys such as "ads-applovin" into a parent object and a child
 * under it. The Assemble helper describes a fake tree, and the assembler then calls back into that
 * tree to create what is missing. The tree logs each attempt and grows only when the template
 * exists, so the log shows both order and retries. The last test covers the list of available
 * modules, which is read through a replaceable text loader.
 */
#include <NerrinPlugin/Launcher/ModuleAssembler.h>
#include <NerrinPlugin/Launcher/ModuleVersions.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "LogRecorder.h"

using namespace NerrinPlugin::Launcher;
using launcher_test::LogRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A container as a list of named objects with named children, and a resource store
// holding some templates. Creating a template adds an object named after it.
struct FakeObject {
  std::string name;
  std::vector<std::string> children;
};

class FakeTree : public IModuleTree {
 public:
  explicit FakeTree(std::set<std::string> templates) : _templates(std::move(templates)) {}

  bool CreateUnderContainer(std::string_view path) override {
    created.push_back("container <- " + std::string(path));
    if (!_templates.contains(std::string(path))) return false;
    // New objects go at the end and none are removed, so an index handed out earlier still points
    // to the same object.
    objects.push_back({Name(path), {}});
    return true;
  }
  bool CreateUnderChild(std::size_t index, std::string_view path) override {
    // An index outside the list throws here, so a wrong index cannot go unnoticed.
    created.push_back(objects.at(index).name + " <- " + std::string(path));
    if (!_templates.contains(std::string(path))) return false;
    objects.at(index).children.push_back(Name(path));
    return true;
  }

  // The result has the same order as the objects, which makes a position in it valid as the index
  // for CreateUnderChild.
  std::vector<Composite> Describe() const {
    std::vector<Composite> out;
    for (const FakeObject& o : objects) out.push_back(Composite::Describe(o.name, o.children));
    return out;
  }

  std::vector<FakeObject> objects;
  std::vector<std::string> created;  // every attempt, found or not

 private:
  // "Prefabs/Ads" becomes "Ads". Without a slash rfind gives npos, and adding one wraps to 0, so
  // the whole path is the name.
  static std::string Name(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }
  std::set<std::string> _templates;
};

const std::set<std::string> AllTemplates = {"Prefabs/Ads", "Prefabs/Applovin", "Prefabs/Xpromo", "Prefabs/Analytics",
                                            "Prefabs/Firebase"};

// The description is taken once, before anything is created. Parents made during the run are not
// in it, so the assembler has to keep track of them itself.
void Assemble(FakeTree& tree, std::vector<std::string> keys) { ModuleAssembler::Assemble(keys, tree.Describe(), tree); }

}  // namespace

TEST(ModuleAssembler, CreatesParentThenChildAndReusesTheParentForLaterKeys) {
  FakeTree tree(AllTemplates);
  Assemble(tree, {"ads-applovin", "xpromo", "ads-firebase"});
  EXPECT_THAT(tree.created, ElementsAre("container <- Prefabs/Ads", "Ads <- Prefabs/Applovin",
                                        "container <- Prefabs/Xpromo", "Ads <- Prefabs/Firebase"));
}

TEST(ModuleAssembler, CreatesNothingForModulesAlreadyStandingUnderTheContainer) {
  FakeTree tree(AllTemplates);
  // The child "AppLovin" satisfies the key part "applovin" because existing names are compared in
  // lower case, although the template would be called "Applovin".
  tree.objects = {{"Logging", {}}, {"Ads", {"AppLovin"}}};
  Assemble(tree, {"ads-applovin", "ads", "logging"});
  EXPECT_THAT(tree.created, IsEmpty());
}

TEST(ModuleAssembler, AddsAMissingChildUnderAnExistingParent) {
  FakeTree tree(AllTemplates);
  // Ads is second in the list, so an assembler that always used index 0 would put the child under
  // Xpromo.
  tree.objects = {{"Xpromo", {}}, {"Ads", {"Other"}}};
  Assemble(tree, {"ads-applovin"});
  EXPECT_THAT(tree.created, ElementsAre("Ads <- Prefabs/Applovin"));
}

TEST(ModuleAssembler, AKeyWithTwoDashesCreatesOnlyItsParent) {
  FakeTree tree(AllTemplates);
  Assemble(tree, {"ads-applovin-extra"});
  EXPECT_THAT(tree.created, ElementsAre("container <- Prefabs/Ads"));
}

TEST(ModuleAssembler, KeysMatchExistingObjectsOnlyInLowerCase) {
  FakeTree tree(AllTemplates);
  tree.objects = {{"Ads", {}}};
  // The standing object is compared as "ads" but the key is left as "Ads", so they do not match
  // and a second parent is created.
  Assemble(tree, {"Ads"});
  EXPECT_THAT(tree.created, ElementsAre("container <- Prefabs/Ads"));
}

TEST(ModuleAssembler, WarnsAboutMissingTemplatesAndGoesOn) {
  LogRecorder log;
  FakeTree tree({"Prefabs/Ads", "Prefabs/Xpromo"});
  Assemble(tree, {"inApp-store", "ads-applovin", "xpromo", "inApp"});
  // The parent that failed is not remembered, so its second key tries again.
  EXPECT_THAT(tree.created, ElementsAre("container <- Prefabs/InApp", "container <- Prefabs/Ads",
                                        "Ads <- Prefabs/Applovin", "container <- Prefabs/Xpromo",
                                        "container <- Prefabs/InApp"));
  // Each failed attempt gives its own warning, which is why InApp appears twice. A missing
  // template is not an error.
  EXPECT_THAT(log.Warnings(), ElementsAre("Failed to find prefab InApp", "Failed to find prefab Applovin",
                                          "Failed to find prefab InApp"));
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST(ModuleAssembler, NeverBuildsATemplatePathThatLeavesTheTemplateFolder) {
  LogRecorder log;
  FakeTree tree(AllTemplates);
  // "../secrets" fails at the parent. "ads-../../x" creates Ads and then fails at the child.
  // "-ads" has an empty parent, so its child is not tried. "ads-" finds Ads already there and
  // fails on the empty child.
  Assemble(tree, {"../secrets", "ads-../../x", "-ads", "ads-"});
  EXPECT_THAT(tree.created, ElementsAre("container <- Prefabs/Ads"));
  EXPECT_THAT(log.Warnings(), ElementsAre("Invalid module name ../secrets", "Invalid module name ../../x",
                                          "Invalid module name ", "Invalid module name "));
}

TEST(ModuleAssembler, OffersOnlyModulesVersionedAboveZero) {
  // 0.0.0 and 0 both count as zero whatever the number of parts, while 0.0.1 is enough to be
  // offered.
  ModuleVersions::SetTextLoader([](std::string_view) -> std::optional<std::string> {
    return R"({"ads": {"version": "1.0", "requirements": {}}, "inApp": {"version": "0.0.0", "requirements": {}},)"
           R"( "xpromo": {"version": "0", "requirements": {}}, "ads-applovin": {"version": "0.0.1", "requirements": {}}})";
  });
  EXPECT_THAT(ModuleAssembler::AvailableModules(), ElementsAre("ads", "ads-applovin"));
  // The loader is set for the whole class, so it must not stay behind for other tests. The empty
  // result below also shows that the earlier list is not kept.
  ModuleVersions::SetTextLoader(nullptr);
  EXPECT_THAT(ModuleAssembler::AvailableModules(), IsEmpty());
}
