#pragma once
// Test doubles for what the monster's body meets and is wired to: a road mover and road
// container, obstacles, smashable props, arena elements and power, coins and the level
// money. Each records what it was asked.
#include "MonsterFakes.h"

#include <game/monster/BodyContracts.h>
#include <game/monster/IRoadContainer.h>
#include <game/monster/IRoadMover.h>

namespace monstertest {

class RoadMoverProbe : public engine::Component, public game::IRoadMover {
  ENGINE_TYPE(RoadMoverProbe)
 public:
  // The accessors below hand out these same objects, so a test holding the probe reaches the
  // events that the game code subscribed to.
  testkit::TestEvent<> Moving, EndReached, SplitStarted, SplitEnded;
  std::vector<game::Road*> inits;
  // Set by a test to put the monster at the end of the road; nothing in the probe changes it.
  bool ended = false;
  engine::EventSink<>& moving() override { return Moving; }
  engine::EventSink<>& endReached() override { return EndReached; }
  engine::EventSink<>& splitPartOfRoadStarted() override { return SplitStarted; }
  engine::EventSink<>& splitPartOfRoadEnded() override { return SplitEnded; }
  void Init(game::Road* road) override { inits.push_back(road); }
  bool IsEnded() const override { return ended; }
};

class RoadContainerProbe : public engine::Component, public game::IRoadContainer {
  ENGINE_TYPE(RoadContainerProbe)
 public:
  testkit::TestEvent<> RoadInitialized;
  // Not null, so code that checks for a road finds one, but it must never be dereferenced.
  game::Road* held = reinterpret_cast<game::Road*>(0x1234);  // an opaque handle, never used
  engine::EventSink<>& roadInitialized() override { return RoadInitialized; }
  game::Road* road() const override { return held; }
};

class ObstacleProbe : public engine::Component, public game::IObstacle {
  ENGINE_TYPE(ObstacleProbe)
 public:
  // A change in size, negative because an obstacle shrinks: a monster of 0.5 ends at 0.3.
  float damage = -0.2f;
  int hits = 0;
  float ApplyDamage() override {
    ++hits;
    return damage;
  }
  void Fields(engine::FieldVisitor& f) override { f("damage", damage); }
};

/// A plain smashable (no stage, no growth).
class SmashableProbe : public engine::Component, public game::ISmashable {
  ENGINE_TYPE(SmashableProbe)
 public:
  int explosions = 0;
  void Explode() override { ++explosions; }
  engine::EventSink<>& ExplodingEvent() override { return exploding; }
  engine::Event<SmashableProbe> exploding;
};

class PropProbe : public engine::Component, public game::IStagedSmashable {
  ENGINE_TYPE(PropProbe)
 public:
  // The lowest stage at which the prop gives way; the default of 1 lets the monster smash it from
  // the start.
  int minStage = 1;
  // Added to the monster's size when the prop is smashed, for example 1.2 becomes 1.3.
  float addingSize = 0.1f;
  int explosions = 0;
  void Explode() override { ++explosions; }
  engine::EventSink<>& ExplodingEvent() override { return exploding; }
  engine::Event<PropProbe> exploding;
  int MinStageForExplode() const override { return minStage; }
  float AddingSize() const override { return addingSize; }
  void Fields(engine::FieldVisitor& f) override { f("minStage", minStage)("addingSize", addingSize); }
};

class ArenaElementProbe : public engine::Component, public game::IArenaElement {
  ENGINE_TYPE(ArenaElementProbe)
 public:
  // A value other than 1, so that it can be recognised in the list kept by the arena power probe.
  float IncreaseValue() const override { return 1.5f; }
};

class ArenaPowerProbe : public engine::Component, public game::IArenaPower {
  ENGINE_TYPE(ArenaPowerProbe)
 public:
  // Keeps each factor in order of arrival; an empty list means the power was never fed.
  std::vector<float> increases;
  void Increase(float factor) override { increases.push_back(factor); }
};

class CoinProbe : public engine::Component, public game::ICoin {
  ENGINE_TYPE(CoinProbe)
 public:
  bool collected = false;
  // The exchange returns the old flag while setting it, so the first call gives true and later
  // calls give false. A caller can therefore pay out once however often it touches the coin.
  bool Collect() override { return !std::exchange(collected, true); }
};

class LevelMoneyProbe : public engine::Component, public game::ILevelMoney {
  ENGINE_TYPE(LevelMoneyProbe)
 public:
  int value = 0;
  void Add(int amount) override { value += amount; }
};

class MoneyCollectorProbe : public engine::Component, public game::IMoneyCollector {
  ENGINE_TYPE(MoneyCollectorProbe)
 public:
  // Borrowed from whoever calls Init, and null until then.
  game::ILevelMoney* money = nullptr;
  int collected = 0;
  void Init(game::ILevelMoney* m) override { money = m; }
  // Counts the call even when no money is connected, so a test can tell a missing collection from
  // a missing link.
  void Collect() override {
    ++collected;
    if (money) money->Add(1);
  }
};

}  // namespace monstertest
