// The same crowd as anim_bench.cpp, but as Animator components in a World: 100 fighters,
// each a small part hierarchy, a controller loaded from a content file, a base and an upper
// layer, periodic attacks (cross-fades) and events delivered to a registered method.
// One iteration is one whole World frame. main() is in anim_bench.cpp.
#include <benchmark/benchmark.h>
#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorControllerAsset.h>
#include <engine/anim/AnimatorHash.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/World.h>

#include <string>
#include <vector>

#include "testkit/AllocationCounter.h"
#include "testkit/WorldFixture.h"

namespace benchanim {

// Receives the clip events. The method names must equal the functionName strings in the clips,
// OnStep and Attack, and be registered below, as events find them by name.
class StepListener : public engine::Component {
  ENGINE_TYPE(StepListener)
 public:
  void OnStep() { ++steps; }
  void Attack() { ++attacks; }
  long steps = 0, attacks = 0;
};

}  // namespace benchanim

using benchanim::StepListener;
ENGINE_REGISTER_COMPONENT(StepListener)
ENGINE_REGISTER_METHOD(StepListener, OnStep)
ENGINE_REGISTER_METHOD(StepListener, Attack)

namespace {

using namespace engine;

// Returns three key objects separated by commas but without the enclosing brackets, which ClipJson
// adds. For length 0.5 the keys lie at 0, 0.25 and 0.5.
std::string Wave(float length, float amplitude) {
  return R"({"time": 0, "value": 0, "outTangent": )" + std::to_string(amplitude) + R"(}, {"time": )" +
         std::to_string(length * 0.5f) + R"(, "value": )" + std::to_string(amplitude) + R"(}, {"time": )" +
         std::to_string(length) + R"(, "value": 0, "inTangent": )" + std::to_string(-amplitude) + "}";
}

// Each part curve ends in a comma, which is valid JSON only because the body's scale curve is
// always appended last.
std::string ClipJson(const char* name, float length, bool loop, int parts, const char* event) {
  static const char* props[] = {"localPosition.y", "localEulerAngles.x", "localEulerAngles.z"};
  std::string curves;
  for (int i = 0; i < parts * 3; ++i)
    curves += R"({"path": "Body/Part)" + std::to_string(i / 3) + R"(", "property": ")" + props[i % 3] +
              R"(", "keys": [)" + Wave(length, 10.0f + i) + "]},";
  curves += R"({"path": "Body", "property": "localScale.y", "keys": [)" + Wave(length, 0.1f) + "]}";
  return std::string(R"({"name": ")") + name + R"(", "length": )" + std::to_string(length) +
         R"(, "loop": )" + (loop ? "true" : "false") + R"(, "curves": [)" + curves + R"(], "events": [{"time": )" +
         std::to_string(length * 0.5f) + R"(, "functionName": ")" + event + R"("}]})";
}

// States refer to clips by name, so those names must match the ones passed to ClipJson. Durations,
// exit times and weights repeat the values set in anim_bench.cpp, to keep the two results
// comparable.
std::string ControllerJson() {
  return R"({"kind": "asset", "type": "AnimatorControllerAsset", "fields": {
    "parameters": [{"name": "Attack", "type": "Trigger"}],
    "clips": [)" + ClipJson("run", 0.6f, true, 3, "OnStep") + "," + ClipJson("punch", 0.5f, false, 3, "Attack") +
         "," + ClipJson("lean", 1.0f, true, 1, "OnStep") + R"(],
    "layers": [
      {"name": "Base", "states": [
        {"name": "Run", "clip": "run", "transitions": [
          {"destination": "Punch", "duration": 0.1, "conditions": [{"mode": "If", "parameter": "Attack"}]}]},
        {"name": "Punch", "clip": "punch", "transitions": [
          {"destination": "Run", "hasExitTime": true, "exitTime": 0.9, "duration": 0.1}]}]},
      {"name": "Upper", "defaultWeight": 0.5, "states": [{"name": "Lean", "clip": "lean"}]}]}})";
}

void BM_World100AnimatorComponentsPerFrame(benchmark::State& state) {
  constexpr int Count = 100;
  // Comes first, since the content file is written through it and the objects below live in its
  // world.
  testkit::WorldFixture fx;
  fx.content().Write("animators/Fighter.json", ControllerJson());
  auto* controller = Resources::LoadAt<AnimatorControllerAsset>("animators/Fighter");
  if (!controller) {
    state.SkipWithError("controller did not load");
    return;
  }
  std::vector<Animator*> animators;
  std::vector<StepListener*> listeners;
  for (int i = 0; i < Count; ++i) {
    GameObject* fighter = GameObject::Create("Fighter" + std::to_string(i));
    // Names and nesting have to match the curve paths, Body and Body/Part0 to Body/Part2, counted
    // from the fighter that carries the Animator.
    GameObject* body = GameObject::Create("Body", fighter->transform());
    for (int p = 0; p < 3; ++p) GameObject::Create("Part" + std::to_string(p), body->transform());
    // Sits on the same object as the Animator, whose events it counts.
    listeners.push_back(fighter->AddComponent<StepListener>());
    Animator* anim = fighter->AddComponent<Animator>();
    anim->SetController(controller);
    anim->Update(0.01f * i);  // spread the phases
    animators.push_back(anim);
  }
  const int attack = AnimatorStringToHash("Attack");
  fx.Tick(120);  // warm: every event queue and list at its busiest
  long frame = 0;
  // Created after the warm-up, so building the scene and growing the queues don't count. It covers
  // all threads, because a frame's work need not stay on this one.
  testkit::AllocationCounter allocations(testkit::AllocationCounter::Threads::All);
  for (auto _ : state) {
    for (int i = 0; i < Count; ++i)
      if ((frame + i) % 45 == 0) animators[i]->SetTrigger(attack);
    fx.world().Frame(1.0f / 60);
    ++frame;
  }
  // Read before the results are stored, because adding entries to the counters map allocates too.
  const long long allocated = allocations.Count();
  long events = 0;
  for (StepListener* l : listeners) events += l->steps + l->attacks;
  // Total of both event kinds since the listeners were created, so the setup steps and the 120
  // warm-up ticks are included.
  state.counters["events"] = static_cast<double>(events);
  // The frame count is 0 if the loop never ran, and the check avoids dividing by it.
  state.counters["allocs/frame"] = frame ? static_cast<double>(allocated) / static_cast<double>(frame) : 0.0;
}
BENCHMARK(BM_World100AnimatorComponentsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
