#pragma once
// Builds the plugin at start-up: when created it keeps its container across scene
// loads, creates one object per configured module from the "Prefabs/<Module>"
// templates, and initialises the module managers by priority (logging first).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class Transform;
}

namespace NerrinPlugin::Launcher {

class SceneConstructor : public engine::Component {
  ENGINE_TYPE(SceneConstructor)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;

  /// Where module objects live: the editor's container, else this object.
  engine::Transform* container() const;

 private:
  void Construct();
  void InitializeManagers();

  engine::Ref<engine::Transform> _container;
};

}  // namespace NerrinPlugin::Launcher
