/*
 * Registers Coin as an engine component, adding no behaviour of its own.
 */
#include <game/world/Coin.h>

using game::Coin;
ENGINE_REGISTER_COMPONENT(Coin)
