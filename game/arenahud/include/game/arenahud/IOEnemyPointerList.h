#pragma once
// Gives every rival its edge arrow when the arena opens.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class IOEnemyContainer;
class IOEnemyPointer;
class LevelEvents;

class IOEnemyPointerList final : public engine::Component {
  ENGINE_TYPE(IOEnemyPointerList)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnIOPlatformStarted();

  engine::Ref<LevelEvents> _levelEvents;
  engine::Ref<IOEnemyContainer> _enemyContainer;
  engine::Ref<IOEnemyPointer> _pointerTemplate;
};

}  // namespace game
