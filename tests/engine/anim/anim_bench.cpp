// A crowd of animated fighters: 100 runtimes, each with a base and an upper layer and
// about ten curves, stepped at 60 Hz with periodic attacks (cross-fades and events).
#include <benchmark/benchmark.h>
#include <engine/anim/AnimationClip.h>
#include <engine/anim/AnimatorController.h>
#include <engine/anim/AnimatorRuntime.h>
#include <engine/anim/IAnimationBinding.h>
#include <engine/anim/IAnimationEventReceiver.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Stands in for the transform layer: one slot per target, resolved by position.
class ArrayBinding : public IAnimationBinding {
 public:
  // The handle is the slot's index. Every call adds a slot, even for a target seen before, so the
  // array stays small only because the runtime resolves each target once. The start value reads as
  // the identity when the target is a rotation.
  int Resolve(const AnimationTarget&) override {
    _values.push_back({0, 0, 0, 1});
    return static_cast<int>(_values.size()) - 1;
  }
  Vector4 GetValue(int handle) override { return _values[handle]; }
  void SetValue(int handle, const Vector4& value) override { _values[handle] = value; }

 private:
  std::vector<Vector4> _values;
};

class CountingReceiver : public IAnimationEventReceiver {
 public:
  void OnAnimationEvent(const AnimationEvent&) override { ++count; }
  long count = 0;
};

// One hump: from 0 up to the amplitude at half the length and back to 0. The ends meet at the same
// value, so a looped clip doesn't jump.
AnimationCurve Wave(float length, float amplitude) {
  AnimationCurve c;
  c.keys = {{0, 0, 0, amplitude}, {length * 0.5f, amplitude, 0, 0}, {length, 0, -amplitude, 0}};
  return c;
}

// Makes three curves per part and one for the body's scale, so 3 parts give 10 curves. Index 4,
// for example, drives localEulerAngles.x of Part1 with amplitude 14. One event sits at half the
// length.
std::shared_ptr<AnimationClip> MakeClip(const char* name, float length, bool loop, int parts) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  static const char* props[] = {"localPosition.y", "localEulerAngles.x", "localEulerAngles.z"};
  for (int i = 0; i < parts * 3; ++i)
    clip->curves.push_back({"Body/Part" + std::to_string(i / 3), props[i % 3], Wave(length, 10.0f + i)});
  clip->curves.push_back({"Body", "localScale.y", Wave(length, 0.1f)});
  AnimationEvent e;
  e.time = length * 0.5f;
  e.functionName = loop ? "OnStep" : "Attack";
  clip->events.push_back(e);
  return clip;
}

std::shared_ptr<AnimatorController> MakeController() {
  auto run = MakeClip("run", 0.6f, true, 3), punch = MakeClip("punch", 0.5f, false, 3);
  auto lean = MakeClip("lean", 1.0f, true, 1);
  auto c = std::make_shared<AnimatorController>();
  AnimatorParameter attack;
  attack.name = "Attack";
  c->parameters = {attack};
  AnimatorLayer base;
  base.states.resize(2);
  base.states[0].name = "Run";
  base.states[0].clip = run;
  base.states[1].name = "Punch";
  base.states[1].clip = punch;
  AnimatorTransition toPunch;
  toPunch.destination = "Punch";
  toPunch.conditions = {{AnimatorConditionMode::If, "Attack", 0}};
  toPunch.duration = 0.1f;
  base.states[0].transitions = {toPunch};
  AnimatorTransition back;
  back.destination = "Run";
  back.hasExitTime = true;
  // 0.9 of the 0.5 s punch is 0.45 s, when the 0.1 s fade back to Run begins.
  back.exitTime = 0.9f;
  back.duration = 0.1f;
  base.states[1].transitions = {back};
  AnimatorLayer upper;
  upper.defaultWeight = 0.5f;
  upper.states.resize(1);
  upper.states[0].name = "Lean";
  upper.states[0].clip = lean;
  c->layers = {base, upper};
  return c;
}

void BM_HundredAnimatorsPerFrame(benchmark::State& state) {
  constexpr int Count = 100;
  auto controller = MakeController();
  std::vector<AnimatorRuntime> animators;
  // Sized in full before the loop, because the runtimes keep pointers to the elements and growing
  // the vector would leave them dangling.
  std::vector<ArrayBinding> bindings(Count);
  CountingReceiver receiver;
  animators.reserve(Count);
  for (int i = 0; i < Count; ++i) {
    animators.emplace_back(controller);
    animators.back().Bind(&bindings[i]);
    animators.back().SetEventReceiver(&receiver);
    animators.back().Update(0.01f * i);  // spread the phases
  }
  const int attack = AnimatorStringToHash("Attack");
  long frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < Count; ++i) {
      // Each animator attacks every 45 frames, 0.75 s apart. The index shifts the frame, so 2 or 3
      // of the 100 start an attack in any one frame instead of all together.
      if ((frame + i) % 45 == 0) animators[i].SetTrigger(attack);
      animators[i].Update(1.0f / 60);
    }
    ++frame;
  }
  // A running total, not a rate. The receiver was attached before the phases were spread, so
  // events from that setup count as well.
  state.counters["events"] = static_cast<double>(receiver.count);
}
// One iteration is one frame of all 100 animators; the reported time is µs per frame.
BENCHMARK(BM_HundredAnimatorsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main for the benchmarks of animator_world_bench.cpp too, so a second one there would
// clash when linking.
BENCHMARK_MAIN();
