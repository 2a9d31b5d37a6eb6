#pragma once
// A smashable prop whose debris is computed at run time: exploding breaks the
// DemolishableBody beside it into its fracture's pieces. It has no stage and gives no
// growth, and every call raises Exploding again (the body itself breaks once).
#include <game/world/IExploadeable.h>

#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class DemolishableBody;

class RigidExploadeable final : public engine::Component, public IExploadeable {
  ENGINE_TYPE(RigidExploadeable)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;

  void Explode() override;
  engine::EventSink<>& ExplodingEvent() override { return Exploding; }
  DemolishableBody* rigid() const { return _rigid.get(); }

  engine::Event<RigidExploadeable> Exploding;

 private:
  engine::AssetRef<engine::Template> _effect;
  engine::Ref<DemolishableBody> _rigid;
};

}  // namespace game
