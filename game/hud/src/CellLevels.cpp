/*
 * Draws one cell of the level strip: a number, a background tint, a picture for the kind of level
 * and a looping or one-off move state in the animator. The picture and the tint go to the same
 * image on this object, so the two can be set in either order. LevelProgressCounter drives the
 * cell on its first frame, after OnCreated has found the image and the animator.
 */
#include <game/hud/CellLevels.h>

#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>

#include <string>

namespace game {

void CellLevels::Fields(engine::FieldVisitor& f) {
  f("_numberLevelText", _numberLevelText)("_normalCategory", _normalCategory)("_bonusCategory", _bonusCategory)(
      "_bossCategory", _bossCategory)("_ioCategory", _ioCategory);
}

void CellLevels::OnCreated() {
  _image = GetComponent<engine::UIImage>();
  _animator = GetComponent<engine::Animator>();
}

void CellLevels::ChangedNumberLevel(int level) {
  if (engine::Text* t = _numberLevelText.get()) t->SetText(std::to_string(level));
}

void CellLevels::ChangedColor(engine::Color color) {
  if (engine::UIImage* image = _image.get()) image->SetColor(color);
}

void CellLevels::StartMoveAnimation() {
  if (engine::Animator* a = _animator.get()) a->SetBool(Move, true);
}

// Only the normal kind switches the number label on; a label laid out as hidden therefore appears
// on normal cells alone.
void CellLevels::ChangeCategoryLevel(Category category) {
  engine::UIImage* image = _image.get();
  if (!image) return;
  switch (category) {
    case Category::Normal:
      image->SetSprite(_normalCategory.get());
      if (engine::Text* t = _numberLevelText.get()) t->gameObject()->SetActive(true);
      break;
    // The special kinds show their icon; the number label stays as it was.
    case Category::Bonus:
      image->SetSprite(_bonusCategory.get());
      break;
    case Category::Boss:
      image->SetSprite(_bossCategory.get());
      break;
    case Category::IO:
      image->SetSprite(_ioCategory.get());
      break;
  }
}

}  // namespace game

using game::CellLevels;
ENGINE_REGISTER_COMPONENT(CellLevels)
