/*
 * Keeps the transform of the character passed to OnInit, which GlormSetup later hands to MoveState
 * as the body to steer.
 */
#include <game/fight/Character.h>
#include <game/monster/GlormContainer.h>
#include <game/monster/GlormStateMachine.h>

#include <engine/core/Fields.h>
#include <engine/core/Transform.h>

namespace game {

void GlormContainer::Fields(engine::FieldVisitor& f) { f("_glormStateMachine", _glormStateMachine); }

void GlormContainer::OnInit(Character* character) { _glormTransform = character->transform(); }

}  // namespace game

using game::GlormContainer;
ENGINE_REGISTER_COMPONENT(GlormContainer)
