#pragma once
// Test doubles for the fighters' collaborators: an animator that records every
// parameter it is given, something playable that counts its plays, and helpers
// to load a small scene and find its objects.
#include <game/fight/IAnimatorParameters.h>
#include <game/fight/IPlayable.h>

#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/World.h>

#include "testkit/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fighttest {

/// Records "trigger:Hit", "bool:IsFinishAttack=1", "int:Health=75" in call order.
class RecordingAnimator : public engine::Component, public game::IAnimatorParameters {
  ENGINE_TYPE(RecordingAnimator)
 public:
  std::vector<std::string> calls;
  void SetTrigger(std::string_view name) override { calls.push_back("trigger:" + std::string(name)); }
  void SetBool(std::string_view name, bool v) override {
    calls.push_back("bool:" + std::string(name) + "=" + (v ? "1" : "0"));
  }
  void SetInteger(std::string_view name, int v) override {
    calls.push_back("int:" + std::string(name) + "=" + std::to_string(v));
  }
};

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

/// Writes `json` as scenes/Test.json and loads it now.
inline void LoadScene(testkit::WorldFixture& fx, const std::string& json) {
  fx.content().Write("scenes/Test.json", json);
  std::string error;
  ASSERT_TRUE(fx.world().LoadSceneNow("Test", &error)) << error;
}

/// A root of the active scene, or a descendant by "Root/Child" path.
inline engine::GameObject* Find(testkit::WorldFixture& fx, const std::string& path) {
  std::string root = path.substr(0, path.find('/'));
  for (engine::GameObject* go : fx.world().activeScene()->roots()) {
    if (go->name() != root) continue;
    if (root.size() == path.size()) return go;
    engine::Transform* t = go->transform()->Find(path.substr(root.size() + 1));
    return t ? t->gameObject() : nullptr;
  }
  return nullptr;
}

template <class T>
T* Get(testkit::WorldFixture& fx, const std::string& path) {
  engine::GameObject* go = Find(fx, path);
  return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace fighttest
