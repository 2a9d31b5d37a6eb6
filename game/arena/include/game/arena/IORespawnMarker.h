#pragma once
// Placed on or under an arena building: its key picks the template that rebuilds it.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <string>

namespace game {

class Explodeable;

class IORespawnMarker final : public engine::Component {
  ENGINE_TYPE(IORespawnMarker)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;

  const std::string& Key() const { return _key; }
  /// The building: the Explodeable on this object or the nearest above it.
  Explodeable* Target() const { return _target.get(); }

 private:
  std::string _key;
  engine::Ref<Explodeable> _target;
};

}  // namespace game
