#pragma once
// A chain reaction: when the explodeable beside it goes off, every connected neighbour
// goes off too, depth first. The flag set before the neighbours are visited ends cycles,
// so each member of a connected group explodes exactly once.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <vector>

namespace game {

class Explodeable;

class ConnectedExplodeable final : public engine::Component {
  ENGINE_TYPE(ConnectedExplodeable)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnDestroyed() override;

  void Trigger();
  bool triggered() const { return _triggered; }

 private:
  void OnExloded(Explodeable* exploded);

  std::vector<engine::Ref<ConnectedExplodeable>> _adjacentObjects;
  engine::Ref<Explodeable> _explodeable;
  bool _triggered = false;
};

}  // namespace game
