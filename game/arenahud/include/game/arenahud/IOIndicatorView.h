#pragma once
// One row of the arena leaderboard: a creature's counter and its coloured bar, which
// widens with every eaten thing. A dead creature's row plays its "Died" look and stays.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

namespace engine {
class Animator;
}

namespace game {

class IOSize;
class IOStrip;

class IOIndicatorView final : public engine::Component {
  ENGINE_TYPE(IOIndicatorView)

 public:
  engine::Event<IOIndicatorView, IOIndicatorView*> Changed;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  void Init(IOSize* size);
  /// The creature is out: the row shows it.
  void Die();

  game::IOSize* IOSize() const;
  /// The counter; once the creature is gone, as last seen, so its row keeps its rank.
  int Value() const;
  bool IsPlayer() const { return _isPlayer; }

 private:
  void OnSizeChanged();
  void WriteText();

  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Text> _size;
  engine::Ref<IOStrip> _strip;
  engine::Ref<game::IOSize> _ioSize;
  engine::Ref<engine::Animator> _animator;
  int _value = 0;
  bool _isPlayer = false;
};

}  // namespace game
