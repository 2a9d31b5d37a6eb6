#pragma once
// A coin on the road: worth one coin of level money, which the monster's collector adds.
#include <engine/core/TypeRegistry.h>
#include <game/world/CollectableObject.h>
#include <game/world/ICoin.h>

namespace game {

class Coin final : public CollectableObject, public ICoin {
  ENGINE_TYPE(Coin)
 public:
  bool Collect() override { return OnCollect(); }
};

}  // namespace game
