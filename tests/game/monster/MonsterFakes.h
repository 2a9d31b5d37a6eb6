#pragma once
// Test doubles for the monster's collaborators that live in other modules: the
// road mover's events, the boss push and a shape's footsteps. The fighters'
// doubles (recording animator, playable probe) and the scene helpers are shared.
#include "../fight/FightFakes.h"

#include <game/fight/IBossPush.h>
#include <game/monster/IRoadMovementEvents.h>
#include <game/monster/IRunAudio.h>

#include "testkit/TestEvent.h"

namespace monstertest {

using fighttest::Find;
using fighttest::Get;
using fighttest::LoadScene;
using fighttest::PlayableProbe;
using fighttest::Played;
using fighttest::WriteFighterController;

class FakeRoadMover : public engine::Component, public game::IRoadMovementEvents {
  ENGINE_TYPE(FakeRoadMover)
 public:
  testkit::TestEvent<> Moving, EndReached, SplitPartOfRoadStarted, SplitPartOfRoadEnded;
  engine::EventSink<>& moving() override { return Moving; }
  engine::EventSink<>& endReached() override { return EndReached; }
  engine::EventSink<>& splitPartOfRoadStarted() override { return SplitPartOfRoadStarted; }
  engine::EventSink<>& splitPartOfRoadEnded() override { return SplitPartOfRoadEnded; }
};

class PusherProbe : public engine::Component, public game::IBossPush {
  ENGINE_TYPE(PusherProbe)
 public:
  std::vector<float> pushes;
  void Push(float force) override { pushes.push_back(force); }
};

class RunAudioProbe : public engine::Component, public game::IRunAudio {
  ENGINE_TYPE(RunAudioProbe)
 public:
  std::vector<bool> steps;
  void EnableStep(bool on) override { steps.push_back(on); }
};

}  // namespace monstertest
