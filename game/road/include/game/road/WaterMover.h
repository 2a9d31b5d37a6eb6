#pragma once
// Scrolls a water surface's texture: the offset moves by `_speed` texture widths a second
// in `_direction` (each component within -1..1).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

namespace engine {
class MeshRenderer;
}

namespace game {

class WaterMover final : public engine::Component {
  ENGINE_TYPE(WaterMover)
 public:
  static constexpr const char* MainTex = "_MainTex";

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnFrame() override;

  engine::Vector2 Offset() const { return _offset; }
  engine::Vector2 Direction() const { return _direction; }

 private:
  /// The renderer whose first material is the water's (its own copy once scrolling).
  engine::Ref<engine::MeshRenderer> _water;
  engine::Vector2 _direction{0, 1};
  float _speed = 0.1f;
  engine::Vector2 _offset;
};

}  // namespace game
