#pragma once
// Declarations of the rate-us types, for headers that only hold pointers to them.
namespace game {
class IRateUsMenu;
class NativeRateUsMenu;
class RateUsInitializer;
class RateUsMenu;
}  // namespace game
