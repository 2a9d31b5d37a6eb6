#pragma once
// Ties three prop sets to the monster's reincarnation stages: whenever the monster reaches
// stage 1, 2 or 3 (and once when it is spawned) the nearest prop of that stage's set gets
// the set's marker. It lives with the monster because it follows the monster's stages.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Character;
class GlormContainer;
class PropsContainer;
class Reincarnator;
class Shape;

class Props final : public engine::Component {
  ENGINE_TYPE(Props)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnGlormInitialized(Character* glorm);
  void OnReincarnated(Shape* shape);
  PropsContainer* ContainerFor(int stage) const;

  engine::Ref<PropsContainer> _firstContainer;
  engine::Ref<PropsContainer> _secondContainer;
  engine::Ref<PropsContainer> _thirdContainer;
  engine::Ref<GlormContainer> _glormContainer;
  engine::Ref<Reincarnator> _reincarnator;
};

}  // namespace game
