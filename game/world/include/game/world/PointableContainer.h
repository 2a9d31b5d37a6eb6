#pragma once
// The arena markers below this object: hidden when created, all shown when the arena stage
// starts (IOPlatformStarted), a marker of a prop already gone included.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <vector>

namespace game {

class LevelEvents;
class Pointable;

class PointableContainer final : public engine::Component {
  ENGINE_TYPE(PointableContainer)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  int Count() const { return static_cast<int>(_points.size()); }

 private:
  void OnIOPlatformStarted();

  engine::Ref<LevelEvents> _levelEvents;
  std::vector<engine::Ref<Pointable>> _points;
};

}  // namespace game
