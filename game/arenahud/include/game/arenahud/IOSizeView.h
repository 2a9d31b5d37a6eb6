#pragma once
// The floating "POWER N" label over one arena creature: it follows the creature on screen
// (a little above it, eased so it does not jitter with the camera), grows a touch with
// every eaten thing up to a limit, and wears the crown while its creature leads.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>
#include <engine/ui/fwd.h>

namespace engine {
class Animator;
}

namespace game {

class IOSize;

class IOSizeView final : public engine::Component {
  ENGINE_TYPE(IOSizeView)

 public:
  /// How fast the label catches up with its creature (fraction of the gap per second).
  static constexpr float LerpSpeed = 20.0f;
  /// Screen pixels between the creature and the label.
  static constexpr float RaiseAbove = 200.0f;
  /// The label's scale grows by this per eaten thing while it is at most MaxScale.
  static constexpr float ScaleStep = 0.025f;
  static constexpr float MaxScale = 1.5f;

  engine::Event<IOSizeView, IOSizeView*> Changed;
  engine::Event<IOSizeView, IOSizeView*> Destroyed;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnLateFrame() override;
  void OnDestroyed() override;

  /// Follows `size` from now on: its colour, its counter, its end.
  void Init(IOSize* size);
  void EnableCrown();
  void DisableCrown();

  game::IOSize* IOSize() const;

 private:
  void OnSizeChanged();
  void OnSizeDestroyed(game::IOSize* size);
  void Listen(bool on);
  void WriteText();

  engine::Ref<engine::UIImage> _crown;
  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<game::IOSize> _ioSize;
  engine::Vector2 _localPosition;
  bool _placed = false;  ///< the first placement after Init jumps, the later ones ease
};

}  // namespace game
