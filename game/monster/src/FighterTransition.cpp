/*
 * Keeps a subclass's Listen hooked to one fighter while enabled: Init unhooks the previous fighter
 * first, and a disabled component waits for OnEnabled.
 */
#include <game/fight/Character.h>
#include <game/monster/FighterTransition.h>

namespace game {

void FighterTransition::Init(Character* glorm) {
  if (Character* old = _glorm.get()) Listen(*old, false);
  _glorm = glorm;
  if (glorm && isActiveAndEnabled()) Listen(*glorm, true);
}

void FighterTransition::OnEnabled() {
  if (Character* g = _glorm.get()) Listen(*g, true);
}

void FighterTransition::OnDisabled() {
  if (Character* g = _glorm.get()) Listen(*g, false);
}

}  // namespace game
