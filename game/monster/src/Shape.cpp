/*
 * One visible form of the monster, giving access to its animator and switching its trail, mesh,
 * hat and step sound.
 */
#include <game/fight/CharacterAnimator.h>
#include <game/monster/IRunAudio.h>
#include <game/monster/Shape.h>

#include <engine/core/Fields.h>
#include <engine/core/Transform.h>

namespace game {

void Shape::Fields(engine::FieldVisitor& f) {
  f("_characterAnimator", _characterAnimator)("_hatPoint", _hatPoint)("_trail", _trail)("_runAudio", _runAudio)(
      "_skinnedMesh", _skinnedMesh)("_shapes", _shapes);
}

engine::Animator* Shape::Animator() const {
  CharacterAnimator* a = _characterAnimator.get();
  return a ? a->Animator() : nullptr;
}

void Shape::EnableTrail(bool on) {
  if (engine::GameObject* t = _trail.get()) t->SetActive(on);
}

// Works on the whole _shapes list, so the listed forms stay hidden even if the monster changes
// shape meanwhile. Only this shape's own step audio is switched, and with an empty list that is
// the only effect.
void Shape::EnableMonster(bool on) {
  for (const auto& ref : _shapes) {
    Shape* s = ref.get();
    if (!s) continue;
    if (engine::GameObject* mesh = s->_skinnedMesh.get()) mesh->SetActive(on);
    if (engine::Transform* hat = s->_hatPoint.get()) hat->gameObject()->SetActive(on);
  }
  if (IRunAudio* audio = _runAudio.get()) audio->EnableStep(on);
}

}  // namespace game

using game::Shape;
ENGINE_REGISTER_COMPONENT(Shape)
