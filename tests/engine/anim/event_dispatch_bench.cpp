// Delivering an animation event by name to the components of one object, as the animator's
// event receiver does: the registry's remembered answer per (type, name) against a search
// of every registered type per component (how delivery used to find methods). The object
// has six components and the registry about as many types as the game registers.
// main() is in anim_bench.cpp.
#include <benchmark/benchmark.h>
#include <engine/core/GameObject.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/World.h>

#include <string>
#include <utility>
#include <vector>

#include "testkit/WorldFixture.h"

namespace benchdispatch {

class Stepper : public engine::Component {
  ENGINE_TYPE(Stepper)
 public:
  void OnStep() { ++steps; }
  long steps = 0;
};

// Unrelated registered types, each its own class as the game's are.
template <int N>
class Filler : public engine::Component {
 public:
  const engine::TypeInfo* typeInfo() const override {
    static const engine::TypeInfo* info = engine::TypeRegistry::Find("BenchFiller" + std::to_string(N));
    return info;
  }
};

template <int... N>
void RegisterFillers(std::integer_sequence<int, N...>) {
  (
      [] {
        auto& info = engine::TypeRegistry::Register("BenchFiller" + std::to_string(N));
        info.createComponent = [] { return std::unique_ptr<engine::Component>(new Filler<N>()); };
        info.isA = [](const engine::Object* o) { return dynamic_cast<const Filler<N>*>(o) != nullptr; };
      }(),
      ...);
}

}  // namespace benchdispatch

using benchdispatch::Stepper;
ENGINE_REGISTER_COMPONENT(Stepper)
ENGINE_REGISTER_METHOD(Stepper, OnStep)

namespace {

using namespace engine;
using benchdispatch::Filler;

constexpr int kFillers = 130;
const std::string kEvent = "OnStep";

// What delivery did before: the own type's lists, then every registered type, for the
// one-argument list and then for the plain one.
template <class Map>
const typename Map::mapped_type* SearchEveryType(const std::vector<const TypeInfo*>& types, const Object* target,
                                                 const TypeInfo* type, Map TypeInfo::*methods) {
  if (type)
    if (auto it = (type->*methods).find(kEvent); it != (type->*methods).end()) return &it->second;
  for (const TypeInfo* t : types) {
    if (t == type || !t->isA || !t->isA(target)) continue;
    if (auto it = (t->*methods).find(kEvent); it != (t->*methods).end()) return &it->second;
  }
  return nullptr;
}

struct Scene {
  testkit::WorldFixture fx;
  GameObject* go = nullptr;
  Stepper* stepper = nullptr;
  std::vector<Ref<Component>> snapshot;
  std::vector<const TypeInfo*> types;
  Scene() {
    static bool registered = false;
    if (!std::exchange(registered, true)) benchdispatch::RegisterFillers(std::make_integer_sequence<int, kFillers>{});
    go = GameObject::Create("Fighter");
    go->AddComponent<Filler<3>>();
    stepper = go->AddComponent<Stepper>();
    go->AddComponent<Filler<40>>();
    go->AddComponent<Filler<77>>();
    go->AddComponent<Filler<120>>();
    types = TypeRegistry::All();
  }
  template <class Deliver>
  void Event(Deliver&& deliver) {
    snapshot.clear();
    for (size_t i = 0; i < go->componentCount(); ++i) snapshot.emplace_back(go->componentAt(i));
    for (const Ref<Component>& ref : snapshot)
      if (Component* c = ref.get()) deliver(c);
  }
};

void BM_EventByNameSearchingEveryType(benchmark::State& state) {
  Scene s;
  for (auto _ : state)
    s.Event([&](Component* c) {
      const TypeInfo* type = c->typeInfo();
      if (auto* fn = SearchEveryType(s.types, c, type, &TypeInfo::argMethods)) (*fn)(c, 0, 0, kEvent);
      else if (auto* plain = SearchEveryType(s.types, c, type, &TypeInfo::methods)) (*plain)(c);
    });
  state.counters["types"] = static_cast<double>(s.types.size());
  benchmark::DoNotOptimize(s.stepper->steps);
}
BENCHMARK(BM_EventByNameSearchingEveryType);

void BM_EventByNameResolvedOnce(benchmark::State& state) {
  Scene s;
  for (auto _ : state)
    s.Event([&](Component* c) {
      const ResolvedMethod m = TypeRegistry::Resolve(*c, kEvent);
      if (m.withArgs) (*m.withArgs)(c, 0, 0, kEvent);
      else if (m.plain) (*m.plain)(c);
    });
  state.counters["types"] = static_cast<double>(s.types.size());
  benchmark::DoNotOptimize(s.stepper->steps);
}
BENCHMARK(BM_EventByNameResolvedOnce);

}  // namespace
