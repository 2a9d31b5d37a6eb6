#include <NerrinPlugin/Launcher/SceneConstructor.h>

#include <NerrinPlugin/Launcher/IInitializable.h>
#include <NerrinPlugin/Launcher/ModuleAssembler.h>
#include <NerrinPlugin/Launcher/ModuleVersions.h>
#include <engine/core/Assets.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace NerrinPlugin::Launcher {
namespace {

constexpr std::string_view ResourceFolder = "resources/";

// The one constructor of this run; a second one (the start scene loaded again) must
// not build the modules twice: that would rotate the log files a second time.
engine::Ref<SceneConstructor>& Active() {
  static engine::Ref<SceneConstructor> active;
  return active;
}

// The configuration comes from the content's resources. Loading through LoadAt keeps
// a missing resource quiet: the platform's error for it would be taken as fatal.
std::optional<std::string> LoadResourceText(std::string_view name) {
  std::string error;
  auto* text = engine::Resources::LoadAt<engine::TextAsset>(std::string(ResourceFolder) + std::string(name), &error);
  if (!text) return std::nullopt;
  return text->text();
}

// Module objects are created from templates in the content's resources. A template that
// exists but does not load (typically: its manager's type is not part of this build)
// is reported as a warning, not an error, so the rest of the plugin still comes up.
// `reported` keeps the reason to one warning per template: every key of a module
// ("analytics-firebase", "analytics-appsflyer") asks for its parent again.
engine::Template* LoadModuleTemplate(std::string_view path, std::set<std::string, std::less<>>& reported) {
  std::string contentPath = std::string(ResourceFolder) + std::string(path);
  std::string error;
  engine::Template* t = engine::Resources::LoadAt<engine::Template>(contentPath, &error);
  if (t) return t;
  std::error_code ec;
  if (std::filesystem::exists(engine::Resources::ContentFile(contentPath + ".json"), ec) &&
      reported.emplace(path).second)
    engine::Log::Warning("Module template " + std::string(path) + " could not be loaded, module skipped: " + error);
  return nullptr;
}

engine::GameObject* CreateModule(std::string_view path, engine::Transform* parent,
                                 std::set<std::string, std::less<>>& reported) {
  engine::Template* t = LoadModuleTemplate(path, reported);
  if (!t) return nullptr;
  engine::GameObject* go = engine::Instantiate(t, parent);
  // Named as in the template, so a later look at the container recognises the module.
  if (go) go->SetName(t->root()->name());
  return go;
}

class SceneModuleTree final : public IModuleTree {
 public:
  explicit SceneModuleTree(engine::Transform* container) : _container(container) {}

  bool CreateUnderContainer(std::string_view path) override {
    return CreateModule(path, _container, _reported) != nullptr;
  }

  bool CreateUnderChild(std::size_t childIndex, std::string_view path) override {
    if (childIndex >= static_cast<std::size_t>(_container->childCount())) return false;
    return CreateModule(path, _container->GetChild(static_cast<int>(childIndex)), _reported) != nullptr;
  }

 private:
  engine::Transform* _container;
  std::set<std::string, std::less<>> _reported;
};

std::vector<Composite> DescribeChildren(engine::Transform* container) {
  std::vector<Composite> out;
  std::vector<std::string> names;
  for (int i = 0; i < container->childCount(); ++i) {
    engine::Transform* child = container->GetChild(i);
    names.clear();
    for (int j = 0; j < child->childCount(); ++j) names.push_back(child->GetChild(j)->gameObject()->name());
    out.push_back(Composite::Describe(child->gameObject()->name(), names));
  }
  return out;
}

// Says which manager starts, so a run's log shows the start-up order.
struct AnnouncedInit final : IInitializable {
  AnnouncedInit(IInitializable* m, engine::Component* c) : manager(m), component(c) {}
  int Priority() const override { return manager->Priority(); }
  void Init() override {
    engine::Log::Message(std::string("SceneConstructor: initialising ") + component->typeName() + " (priority " +
                         std::to_string(manager->Priority()) + ")");
    manager->Init();
  }
  IInitializable* manager;
  engine::Component* component;
};

}  // namespace

void SceneConstructor::Fields(engine::FieldVisitor& f) { f("_container", _container); }

engine::Transform* SceneConstructor::container() const {
  engine::Transform* c = _container.get();
  return c ? c : transform();
}

void SceneConstructor::OnCreated() {
  if (SceneConstructor* earlier = Active().get(); earlier && earlier != this) {
    engine::Log::Message("SceneConstructor: the plugin is already built in this run; " + gameObject()->path() +
                         " builds nothing");
    return;
  }
  Active().Reset(this);
  engine::DontDestroyOnLoad(gameObject());
  // A container elsewhere in the scene must outlive scene loads as well.
  engine::DontDestroyOnLoad(container()->gameObject());
  Construct();
  InitializeManagers();
}

void SceneConstructor::Construct() {
  // Read afresh: a new run may have other content than whatever loaded it before.
  ModuleVersions::SetTextLoader(LoadResourceText);
  std::vector<std::string> modules = ModuleAssembler::AvailableModules();
  SceneModuleTree tree(container());
  ModuleAssembler::Assemble(modules, DescribeChildren(container()), tree);
}

void SceneConstructor::InitializeManagers() {
  std::vector<AnnouncedInit> managers;
  for (IInitializable* m : container()->gameObject()->GetComponentsInChildren<IInitializable>()) {
    auto* c = dynamic_cast<engine::Component*>(m);
    // Components on this object get their enabled callback only after this one; their
    // own flag says whether they will be on.
    if (c && c->enabled()) managers.push_back({m, c});
  }
  std::vector<IInitializable*> order;
  order.reserve(managers.size());
  for (AnnouncedInit& m : managers) order.push_back(&m);
  InitializeByPriority(order);
}

}  // namespace NerrinPlugin::Launcher

using NerrinPlugin::Launcher::SceneConstructor;
ENGINE_REGISTER_COMPONENT(SceneConstructor)
