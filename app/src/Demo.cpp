/*
 * Demo components driven by one coroutine: the spawner's first frame starts it, and each pass
 * waits, places a copy on the ring and raises an event with the running count. The counter is
 * subscribed only while enabled, and compares that count with the spawner's own total to announce
 * the end.
 */
#include "Demo.h"

#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>

#include <cmath>

namespace app {

void DemoSpinner::OnFrame() { transform()->Rotate({0, _degreesPerSecond * engine::Time::deltaTime(), 0}); }

void DemoSpawner::OnFirstFrame() { StartRoutine(SpawnAll()); }

engine::Routine DemoSpawner::SpawnAll() {
  for (int i = 0; i < _count; ++i) {
    co_await engine::Seconds(_interval);
    engine::GameObject* go = engine::Instantiate(_template.get(), transform());
    if (!go) co_return;
    // The angle is the index's share of a full turn: with 5 copies, i = 1 gives 72 degrees, which
    // at radius 3 is about (0.93, 0, 2.85).
    float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(_count);
    go->transform()->SetLocalPosition({std::cos(a) * _radius, 0, std::sin(a) * _radius});
    Spawned.Raise(i + 1);
  }
}

void DemoCounter::OnEnabled() {
  if (_spawner) _spawner->Spawned.Subscribe(this, &DemoCounter::OnSpawned);
}

void DemoCounter::OnDisabled() {
  if (_spawner) _spawner->Spawned.Unsubscribe(this, &DemoCounter::OnSpawned);
}

void DemoCounter::OnSpawned(int count) {
  engine::Log::Message("Demo: spawned " + std::to_string(count) + " at t=" +
                       std::to_string(engine::Time::time()).substr(0, 4) + " s");
  if (_spawner && count == _spawner->_count) engine::Log::Message("Demo: all spawned");
}

}  // namespace app

using app::DemoCounter;
using app::DemoSpawner;
using app::DemoSpinner;
ENGINE_REGISTER_COMPONENT(DemoSpinner)
ENGINE_REGISTER_COMPONENT(DemoSpawner)
ENGINE_REGISTER_COMPONENT(DemoCounter)
