#pragma once
// Test doubles and helpers for the fighters: an animator controller with every
// parameter the fighters use, something playable that counts its plays, and
// helpers to load a small scene and find its objects.
#include <game/fight/IPlayable.h>

#include <engine/anim/Animator.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/World.h>

#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fighttest {

class PlayableProbe : public engine::Component, public game::IPlayable {
  ENGINE_TYPE(PlayableProbe)
 public:
  int plays = 0;
  int stops = 0;
  bool playing = false;
  void Play() override {
    ++plays;
    playing = true;
  }
  void Stop() override {
    ++stops;
    playing = false;
  }
  bool IsPlaying() const override { return playing; }
};

/// content/animators/Fighter.json: the fighters' parameters; each trigger jumps to the
/// state of the same name from any state, so a trigger shows as a freshly entered state.
inline void WriteFighterController(testkit::WorldFixture& fx) {
  std::string states = R"({"name":"Idle"})", any, params;
  for (const char* t : {"Attack", "PowerAttack", "Hit", "Shake", "Revive"}) {
    params += std::string(R"({"name":")") + t + R"(","type":"Trigger"},)";
    states += std::string(R"(,{"name":")") + t + R"("})";
    any += std::string(any.empty() ? "" : ",") + R"({"destination":")" + t +
           R"(","duration":0,"conditions":[{"mode":"If","parameter":")" + t + R"("}]})";
  }
  params += R"({"name":"Health","type":"Int"},{"name":"IsFinishAttack","type":"Bool"},
               {"name":"IsMoving","type":"Bool"},{"name":"IsBonus","type":"Bool"})";
  fx.content().Write("animators/Fighter.json", R"({"kind":"asset","type":"AnimatorControllerAsset","fields":{
    "parameters":[)" + params + R"(],"layers":[{"name":"Base","states":[)" + states +
                                                    R"(],"anyStateTransitions":[)" + any + "]}]}}");
}

/// The trigger state the animator entered in its last update, or "-" when it has
/// been in its state for longer than a frame or two.
inline std::string Played(const engine::Animator* animator) {
  engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  if (info.normalizedTime > 0.05f) return "-";
  for (const char* t : {"Attack", "PowerAttack", "Hit", "Shake", "Revive"})
    if (info.IsName(t)) return t;
  return "-";
}

/// Log lines that are warnings or worse (an animator parameter of a wrong name or kind warns).
inline int ProblemCount(const testkit::WorldFixture& fx) {
  int n = 0;
  for (const auto& l : fx.logLines()) n += l[0] != 'M';
  return n;
}

/// Writes `json` as scenes/Test.json and loads it now.
inline void LoadScene(testkit::WorldFixture& fx, const std::string& json) {
  fx.content().Write("scenes/Test.json", json);
  std::string error;
  ASSERT_TRUE(fx.world().LoadSceneNow("Test", &error)) << error;
}

using testkit::Find;
using testkit::Get;

}  // namespace fighttest
