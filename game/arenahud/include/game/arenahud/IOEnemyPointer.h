#pragma once
// The arrow at the screen's edge for one rival: while the rival is off screen the arrow
// shows, turned towards it, sliding along the edge (clear of the bottom strip kept for
// the joystick). It goes when the rival dies.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>
#include <engine/ui/fwd.h>

namespace engine {
class Camera;
}

namespace game {

class IOBossMovement;

class IOEnemyPointer final : public engine::Component {
  ENGINE_TYPE(IOEnemyPointer)

 public:
  /// Screen pixels kept free at the bottom of the screen.
  static constexpr float BottomMargin = 200.0f;

  void Fields(engine::FieldVisitor& f) override;
  void OnFirstFrame() override;
  void OnLateFrame() override;
  void OnDestroyed() override;

  void Init(IOBossMovement* boss);
  IOBossMovement* boss() const;
  /// Where the arrow stands, in screen pixels.
  engine::Vector2 position() const { return _position; }

 private:
  void OnBossDied(IOBossMovement* boss);
  void TakeScreen();

  engine::Ref<engine::RectTransform> _contentContainer;
  engine::Ref<engine::UIImage> _fillImage;
  engine::Ref<IOBossMovement> _ioBoss;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Vector2 _position;
  engine::Vector2 _screenCenter;
  engine::Vector2 _halfRect;
  bool _ready = false;
};

}  // namespace game
