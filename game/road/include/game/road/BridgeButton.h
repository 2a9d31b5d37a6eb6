#pragma once
// A button in the road's floor: the monster stepping on it presses it once (animation,
// sound, the pressed look) and flips every bridge it is wired to. Later steps do nothing.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/render/MaterialDesc.h>

#include <vector>

namespace engine {
class Animator;
class AudioSource;
class MeshRenderer;
}  // namespace engine

namespace game {

class Bridge;

class BridgeButton final : public engine::Component {
  ENGINE_TYPE(BridgeButton)
 public:
  static constexpr const char* Click = "Click";

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnTriggerEnter(engine::Collider* other) override;

  /// The press itself: only something carrying a body Shape counts, and only the first time.
  void Enter(const engine::GameObject* other);
  bool IsClicked() const { return _clicked; }

 private:
  std::vector<engine::Ref<Bridge>> _bridges;
  engine::Ref<engine::MeshRenderer> mesh;
  engine::MaterialDesc _usedMaterial;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::AudioSource> _audio;
  bool _clicked = false;
};

}  // namespace game
