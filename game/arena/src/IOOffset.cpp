/*
 * Registers the component whose Value() shifts the platform camera's target offset.
 */
#include <game/arena/IOOffset.h>

using game::IOOffset;
ENGINE_REGISTER_COMPONENT(IOOffset)
