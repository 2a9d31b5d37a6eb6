#pragma once
// Explodes whatever explodeable it collides with (a wrecking ball, a falling tower).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Exploder final : public engine::Component {
  ENGINE_TYPE(Exploder)
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
