/*
 * Lets a test stand on both sides of the level code. Most commands coming from that code append a
 * line of text to one shared log, so their order across different fakes can be checked. In the
 * other direction a test raises a public event member, and whoever subscribed through the matching
 * interface accessor hears it, because the accessor returns that same member. Configurable fakes
 * take their values from JSON through Fields.
 */
#pragma once
// Stand-ins for the road, fight, economy, menu and analytics components the level
// flow talks to. Each records what it was asked to do in Calls().
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/EconomyContracts.h>
#include <game/levels/FightContracts.h>
#include <game/levels/FlowContracts.h>
#include <game/levels/RoadContracts.h>

#include "testkit/TestEvent.h"

#include <string>
#include <vector>

namespace leveltest {

/// What the fakes were asked to do, in order ("spawn road:Road", "road movement", ...).
std::vector<std::string>& Calls();

/// Subscribes to events and writes down their names as they are raised.
class Recorder {
 public:
  // Accepts an event with any argument list and drops the arguments, keeping the name alone. An
  // event whose values matter needs its own subscription that formats them.
  template <class... A>
  void Listen(engine::EventSink<A...>& event, std::string name) {
    // The handler holds a pointer to this recorder, so the recorder must stay at the same address
    // and outlive any further raise of the event.
    event.Subscribe([this, name](A...) { fired.push_back(name); });
  }
  std::vector<std::string> fired;
};

// The level type is set from the "_levelType" field of a road template; a template that leaves the
// field out gives Ground.
class FakeRoad final : public engine::Component, public game::ILevelTypeSource {
  ENGINE_TYPE(FakeRoad)
 public:
  game::LevelType levelType() const override { return _levelType; }
  void Fields(engine::FieldVisitor& f) override { f("_levelType", _levelType); }

 private:
  game::LevelType _levelType = game::LevelType::Ground;
};

class FakeRoadSpawner final : public engine::Component, public game::IRoadSpawner {
  ENGINE_TYPE(FakeRoadSpawner)
 public:
  void Spawn(const engine::Template* road) override;
  // Turns the command straight into the event. No count is kept here and nothing goes into the
  // log, so a listener has to do the counting.
  void IncreaseNumberCollision() override { ChangedNumberCollision.Raise(); }
  engine::EventSink<>& changedNumberCollision() override { return ChangedNumberCollision; }
  testkit::TestEvent<> ChangedNumberCollision;
};

class FakeRoadMovement final : public engine::Component, public game::IRoadEndSource {
  ENGINE_TYPE(FakeRoadMovement)
 public:
  engine::EventSink<>& endReached() override { return EndReached; }
  testkit::TestEvent<> EndReached;
};

// The Enable methods write to the log and do not raise the matching events. A test that needs the
// switch to be reported must raise RoadMovementEnabled or FreeMovementEnabled itself.
class FakeMovementSwitcher final : public engine::Component, public game::IMovementSwitcher {
  ENGINE_TYPE(FakeMovementSwitcher)
 public:
  void EnableRoadMovement() override { Calls().push_back("road movement"); }
  void EnableFreeMovement() override { Calls().push_back("free movement"); }
  engine::EventSink<>& roadMovementEnabled() override { return RoadMovementEnabled; }
  engine::EventSink<>& freeMovementEnabled() override { return FreeMovementEnabled; }
  testkit::TestEvent<> RoadMovementEnabled;
  testkit::TestEvent<> FreeMovementEnabled;
};

class FakeEndPlatform final : public engine::Component, public game::IEndPlatform {
  ENGINE_TYPE(FakeEndPlatform)
 public:
  engine::EventSink<>& won() override { return Won; }
  testkit::TestEvent<> Won;
};

class FakeFighter final : public engine::Component, public game::IFighter {
  ENGINE_TYPE(FakeFighter)
 public:
  engine::EventSink<>& stunned() override { return Stunned; }
  engine::EventSink<>& revived() override { return Revived; }
  engine::EventSink<>& finishAttacked() override { return FinishAttacked; }
  testkit::TestEvent<> Stunned;
  testkit::TestEvent<> FinishAttacked;
  testkit::TestEvent<> Revived;
};

// Announces fighters to whoever is connected. The container does not store the fighter it
// announces, so code that needs it later has to remember it.
class FakeContainer final : public engine::Component, public game::IFighterContainer {
  ENGINE_TYPE(FakeContainer)
 public:
  // The returned connection belongs to the caller's side of the subscription; the container keeps
  // no separate record of it.
  engine::Connection SubscribeCharacterInitialized(std::function<void(game::IFighter*)> handler) override {
    return CharacterInitialized.Connect(std::move(handler));
  }
  void Init(game::IFighter* fighter) { CharacterInitialized.Raise(fighter); }
  engine::Event<FakeContainer, game::IFighter*> CharacterInitialized;
};

class FakeCharacterSpawner final : public engine::Component, public game::ICharacterSpawner {
  ENGINE_TYPE(FakeCharacterSpawner)
 public:
  void Spawn(const engine::Template* character) override;
};

class FakeBossPusher final : public engine::Component, public game::IBossPusher {
  ENGINE_TYPE(FakeBossPusher)
 public:
  engine::EventSink<>& bossStopped() override { return BossStopped; }
  testkit::TestEvent<> BossStopped;
};

// A plain object and not a component: it lives by value inside FakeMoneyInitializer and dies with
// it.
class FakeWallet final : public game::IWallet {
 public:
  engine::EventSink<int>& softSpent() override { return SoftSpent; }
  testkit::TestEvent<int> SoftSpent;
};

class FakeMoneyInitializer final : public engine::Component, public game::IWalletProvider {
  ENGINE_TYPE(FakeMoneyInitializer)
 public:
  // Returns the same wallet on every call, so calling twice does not lose subscribers. The
  // reference is valid for as long as this component exists.
  game::IWallet& InitializeWallet() override { return wallet; }
  FakeWallet wallet;
};

class FakeNewMonster final : public engine::Component, public game::INewMonsterProgress {
  ENGINE_TYPE(FakeNewMonster)
 public:
  void SaveProgress() override { Calls().push_back("save unlock progress"); }
};

class FakeWinMenu final : public engine::Component, public game::IMultiplierSource {
  ENGINE_TYPE(FakeWinMenu)
 public:
  engine::EventSink<int>& multiplierReceived() override { return MultiplierReceived; }
  testkit::TestEvent<int> MultiplierReceived;
};

class FakeAnalytics final : public engine::Component, public game::IGameStartReporter {
  ENGINE_TYPE(FakeAnalytics)
 public:
  void GameStart() override;
};

/// The monster products asset as the level sees it: one template per kind.
class FakeMonsterSelection final : public engine::DataAsset, public game::IMonsterSelection {
  ENGINE_TYPE(FakeMonsterSelection)
 public:
  void Initialize() override { Calls().push_back("initialize monsters"); }
  // Air picks the air template and every other type falls to the ground one. The choice does not
  // depend on Initialize having run; whether it was called shows in the log alone.
  const engine::Template* SelectedTemplate(game::LevelType type) override {
    return type == game::LevelType::Air ? _air.get() : _ground.get();
  }
  // These keys are the field names an asset's JSON must use to fill the two references.
  void Fields(engine::FieldVisitor& f) override { f("_ground", _ground)("_air", _air); }

 private:
  engine::AssetRef<engine::Template> _ground;
  engine::AssetRef<engine::Template> _air;
};

}  // namespace leveltest
