/*
 * Registers Style with the engine as an asset type.
 */
#include <game/road/Style.h>

using game::Style;
ENGINE_REGISTER_ASSET(Style)
