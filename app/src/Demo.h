#pragma once
// A tiny demo for the headless runner: a spawner that fills a ring with
// spinning copies of a template on a timer and announces each one.
#include <engine/core/Assets.h>
#include <engine/core/Event.h>
#include <engine/core/GameObject.h>

namespace app {

class DemoSpinner : public engine::Component {
  ENGINE_TYPE(DemoSpinner)
 public:
  float _degreesPerSecond = 90;
  void Fields(engine::FieldVisitor& f) override { f("_degreesPerSecond", _degreesPerSecond); }
  void OnFrame() override;
};

class DemoSpawner : public engine::Component {
  ENGINE_TYPE(DemoSpawner)
 public:
  engine::AssetRef<engine::Template> _template;
  float _interval = 0.5f;
  int _count = 5;
  float _radius = 3;
  engine::Event<DemoSpawner, int> Spawned;
  void Fields(engine::FieldVisitor& f) override {
    f("_template", _template)("_interval", _interval)("_count", _count)("_radius", _radius);
  }
  void OnFirstFrame() override;

 private:
  engine::Routine SpawnAll();
};

class DemoCounter : public engine::Component {
  ENGINE_TYPE(DemoCounter)
 public:
  engine::Ref<DemoSpawner> _spawner;
  void Fields(engine::FieldVisitor& f) override { f("_spawner", _spawner); }
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnSpawned(int count);
};

}  // namespace app
