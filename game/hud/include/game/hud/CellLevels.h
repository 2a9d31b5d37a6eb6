#pragma once
// One cell of the level strip: the level's number, an icon for the level's kind, a colour
// (locked levels are tinted) and a "Move" animation for the current level.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/Assets.h>
#include <engine/ui/fwd.h>
#include <game/levels/LevelTypes.h>

namespace engine {
class Animator;
}

namespace game {

class CellLevels final : public engine::Component {
  ENGINE_TYPE(CellLevels)

 public:
  static constexpr const char* Move = "Move";

  void ChangedNumberLevel(int level);
  void ChangedColor(engine::Color color);
  void StartMoveAnimation();
  void ChangeCategoryLevel(Category category);

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;

 private:
  engine::Ref<engine::Text> _numberLevelText;
  engine::AssetRef<engine::Sprite> _normalCategory;
  engine::AssetRef<engine::Sprite> _bonusCategory;
  engine::AssetRef<engine::Sprite> _bossCategory;
  engine::AssetRef<engine::Sprite> _ioCategory;
  engine::Ref<engine::UIImage> _image;
  engine::Ref<engine::Animator> _animator;
};

}  // namespace game
