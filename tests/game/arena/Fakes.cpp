/*
 * Registers FakeRoadEnd once, so scene text can create it by name.
 */
#include "ArenaRig.h"

using arenatest::FakeRoadEnd;
ENGINE_REGISTER_COMPONENT(FakeRoadEnd)
