/*
 * Registers the boss component with the engine; nothing else happens here.
 */
#include <game/fight/Boss.h>

using game::Boss;
ENGINE_REGISTER_COMPONENT(Boss)
