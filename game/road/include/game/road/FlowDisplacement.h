#pragma once
// Something carried along a path by a stream (a log, a boat): once started it travels the
// path at a fixed speed, and at the path's end it announces that and switches its object off.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class PathCreator;
}

namespace game {

class FlowDisplacement final : public engine::Component {
  ENGINE_TYPE(FlowDisplacement)
 public:
  engine::Event<FlowDisplacement> StreamFlew;

  void Fields(engine::FieldVisitor& f) override;
  void OnFrame() override;

  /// Sets it going (bound to a scene trigger or an animation event).
  void StartMove();
  bool IsMoving() const { return _isMove; }
  float DistanceTravelled() const { return _distanceTravelled; }

 private:
  float _speed = 1;
  engine::Ref<engine::PathCreator> _path;
  float _distanceTravelled = 0;
  bool _isMove = false;
};

}  // namespace game
