/*
 * Registers PlayableProbe as a component type in one source file, outside the header.
 */
#include "FightFakes.h"

using fighttest::PlayableProbe;
ENGINE_REGISTER_COMPONENT(PlayableProbe)
