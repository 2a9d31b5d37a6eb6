/*
 * Registers IdleState with the engine as a component.
 */
#include <game/monster/IdleState.h>

using game::IdleState;
ENGINE_REGISTER_COMPONENT(IdleState)
