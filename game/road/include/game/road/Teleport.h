#pragma once
// One end of a teleport pair on the road. The entrance hides the monster (its trail shows
// where it travels); the exit shows it again and sets its run going. The monster's road
// mover carries it between the two as usual.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <cstdint>

namespace engine {
class ParticleSystem;
}

namespace game {

class Shape;

enum class TeleportType : int32_t { Exit = 0, Entrance = 1 };

class Teleport final : public engine::Component {
  ENGINE_TYPE(Teleport)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnTriggerEnter(engine::Collider* other) override;

  void StartTeleport(Shape* shape);
  TeleportType Type() const { return _type; }

 private:
  engine::Ref<engine::ParticleSystem> _portParticls;
  TeleportType _type = TeleportType::Entrance;
};

}  // namespace game
