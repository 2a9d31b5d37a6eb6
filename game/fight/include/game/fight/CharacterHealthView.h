#pragma once
// The health bar of the fighter spawned into a container: a fill fraction that
// eases to health / max health on every hit, the health and name texts, and a
// "Shake" trigger on the view's animator. The name and health labels and the filled
// image show them; a WorldAnchor on the view's object is pointed at the fighter, so the
// bar rides over its head.
#include <engine/core/Component.h>
#include <engine/tween/Tween.h>

#include <engine/core/TypeRegistry.h>
#include <string>

namespace engine {
class Animator;
class Text;
class UIImage;
}

namespace game {

class Character;
class CharacterContainer;

class CharacterHealthView : public engine::Component {
  ENGINE_TYPE(CharacterHealthView)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// 0..1; follows health / max health over _fillDuration seconds.
  float FillAmount() const { return _fillAmount; }
  /// The health as a decimal integer (negative after an overkill).
  const std::string& HealthText() const { return _healthText; }
  const std::string& NameText() const { return _nameText; }
  Character* character() const { return _character.get(); }

 private:
  void OnCharacterInitialized(Character* character);
  void OnHit(int damage);
  void OnRevided();
  void FillTo(float amount);
  void SetFill(float amount);
  void SetHealthText(std::string text);
  void ListenToCharacter(bool on);

  engine::Ref<CharacterContainer> _characterContainer;
  float _fillDuration = 0.3f;
  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Text> _health;
  engine::Ref<engine::UIImage> _healthProgress;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<Character> _character;
  float _fillAmount = 1;
  std::string _healthText;
  std::string _nameText;
  engine::Tween _fill;
};

}  // namespace game
