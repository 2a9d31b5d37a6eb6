#pragma once
// The shop's monster display: a copy of the selected monster of the level's kind,
// wearing the selected hat.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>
#include <game/levels/LevelTypes.h>

namespace game {

class GlormHatSwitcher;
class GlormProducts;
class Hat;
class HatProducts;
class LevelData;

class GlormShopContainer final : public engine::Component {
  ENGINE_TYPE(GlormShopContainer)
 public:
  /// Initialises both product assets, then shows the selected monster; for an air level
  /// the display itself moves to `_airPosition` (0, 1.5, 0 unless the scene frames it
  /// otherwise), where a flyer hovers.
  void Init(const LevelData& levelData);
  /// Replaces the shown monster by a copy of `glorm`, in the selected hat.
  void Switch(const engine::Template* glorm);
  void SwitchHat(const Hat* hat);
  engine::GameObject* character() const { return _character.get(); }
  /// The kind of the level the display was set up for.
  LevelType levelType() const { return _levelType; }

  void Fields(engine::FieldVisitor& f) override;

 private:
  const Hat* SelectedHat() const;

  engine::AssetRef<GlormProducts> _glormProducts;
  engine::AssetRef<HatProducts> _hatProducts;
  engine::Vector3 _airPosition{0, 1.5f, 0};
  engine::Ref<engine::GameObject> _character;
  engine::Ref<GlormHatSwitcher> _hatSwitcher;
  LevelType _levelType = LevelType::Ground;
};

}  // namespace game
