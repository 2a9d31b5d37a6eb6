#pragma once
// The HUD bar of props destroyed: fills towards destroyed / all over _fillDuration with
// every loss of its set and reads "destroyed / all". A view whose set is not given in the
// scene takes the one prop set of the level when created (the props come with the road,
// spawned before the HUD wakes, so the scene cannot name them).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace game {

class Explodeable;
class PropsContainer;

class ExplodedPropsProgressView final : public engine::Component {
  ENGINE_TYPE(ExplodedPropsProgressView)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  PropsContainer* Container() const { return _propsContainer.get(); }

 private:
  void OnPropExploded(int current, int max, Explodeable* prop);
  void ShowCount(int current, int max);

  engine::Ref<PropsContainer> _propsContainer;
  engine::Ref<engine::UIImage> _progress;
  engine::Ref<engine::Text> _text;
  float _fillDuration = 0.3f;
};

}  // namespace game
