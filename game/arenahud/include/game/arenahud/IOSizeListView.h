#pragma once
// Puts a floating power label over every arena creature when the arena opens (the rivals in
// the container's order, then the monster) and keeps the crown over the leader. A rival's
// label goes with the rival.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <vector>

namespace game {

class Character;
class GlormContainer;
class IOEnemyContainer;
class IOSize;
class IOSizeView;
class LevelEvents;

class IOSizeListView final : public engine::Component {
  ENGINE_TYPE(IOSizeListView)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// The labels alive, in creation order.
  const std::vector<engine::Ref<IOSizeView>>& Instances() const { return _instances; }

 private:
  void OnIOPlatformStarted();
  void OnGlormInitialized(Character* glorm);
  void OnViewChanged(IOSizeView* view);
  void OnViewDestroyed(IOSizeView* view);
  void Create(IOSize* size);

  engine::Ref<LevelEvents> _levelEvents;
  engine::Ref<GlormContainer> _glormContainer;
  engine::Ref<IOEnemyContainer> _enemyContainer;
  engine::Ref<IOSizeView> _template;
  std::vector<engine::Ref<IOSizeView>> _instances;
  engine::Ref<IOSize> _glormSize;
};

}  // namespace game
