#pragma once
// A platform the level starts on: the monster roams it freely and the gates to the road
// open once it has grown into its last shape (at once for a monster with one shape).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Character;
class Gates;
class GlormContainer;
class Reincarnator;
class Shape;

class StartPlatform final : public engine::Component {
  ENGINE_TYPE(StartPlatform)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  bool IsGatesOpen() const { return _isGatesOpen; }

 private:
  void OnGlormInitialized(Character* glorm);
  void OnReincarnated(Shape* shape);
  void ListenToReincarnator(bool on);

  engine::Ref<GlormContainer> _glormContainer;
  engine::Ref<Gates> _gates;
  engine::Ref<Reincarnator> _reincarnator;
  bool _isGatesOpen = false;
};

}  // namespace game
