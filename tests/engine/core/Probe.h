/*
 * Each callback appends "who:event" to one list shared by the whole process, so a test can compare
 * both what ran and in which order. The list outlives any world; tests clear it just before the
 * part they check. Fields exposes the members to scene and template files under the same names.
 */
#pragma once
// A component that records its lifecycle callbacks, for tests.
#include <engine/core/Assets.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/TypeRegistry.h>

#include <string>
#include <vector>

namespace coretest {

std::vector<std::string>& Calls();

class Probe : public engine::Component {
  ENGINE_TYPE(Probe)
 public:
  std::string label;
  float speed = 1;
  int count = 0;
  engine::Ref<engine::GameObject> other;
  engine::Ref<Probe> peer;
  std::vector<engine::Vector3> points;

  void Fields(engine::FieldVisitor& f) override {
    f("label", label)("speed", speed)("count", count)("other", other)("peer", peer)("points", points);
  }
  // An empty label falls back to the object's name; a label of "target" makes Ping log
  // "target:ping".
  std::string Who() const { return label.empty() ? gameObject()->name() : label; }
  void OnCreated() override { Calls().push_back(Who() + ":created"); }
  void OnEnabled() override { Calls().push_back(Who() + ":enabled"); }
  void OnDisabled() override { Calls().push_back(Who() + ":disabled"); }
  void OnFirstFrame() override { Calls().push_back(Who() + ":first"); }
  void OnFrame() override { Calls().push_back(Who() + ":frame"); }
  void OnDestroyed() override { Calls().push_back(Who() + ":destroyed"); }
  void Ping() { Calls().push_back(Who() + ":ping"); }
};

}  // namespace coretest
