#pragma once
// Roads written as scene text: straight parts with their path, mesh builder and entry
// trigger, a body shape to enter triggers with, and a recorder of the events heard.
#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

#include <engine/core/Event.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/math/Vector.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace roadtest {

inline std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

inline std::string Vec(engine::Vector3 v) { return "[" + Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + "]"; }

struct PartSpec {
  std::string name;
  engine::Vector3 from, to;
  int type = 0;  // 0 Default, 1 Split
  bool isLast = false;
  bool withTrigger = true;
  std::string extra = "";  // more fields of PartOfRoad, each starting with a comma
  float width = 4;
  std::string path = "";  // PathCreator fields instead of the straight from-to anchors
};

/// A straight part named `name` (component id `name`), its trigger child "<name>Trigger"
/// (component id `<name>T`).
inline std::string Part(const PartSpec& p) {
  std::string fields = R"("_type":)" + std::to_string(p.type) + R"(,"_isLast":)" + (p.isLast ? "true" : "false");
  if (p.withTrigger) fields += R"(,"_roadTrigger":")" + std::string("@") + p.name + "T\"";
  std::string json = R"({"name":")" + p.name + R"(","components":[
      {"type":"PathCreator","fields":{)" + (p.path.empty() ? R"("_anchors":[)" + Vec(p.from) + "," + Vec(p.to) + "]" : p.path) + R"(}},
      {"type":"RoadMeshCreator","fields":{"_roadWidth":)" + Num(p.width) + R"(}},
      {"type":"PartOfRoad","id":")" + p.name + R"(","fields":{)" + fields + p.extra + "}}]";
  if (p.withTrigger)
    json += R"(,"children":[{"name":")" + p.name + R"(Trigger","components":[{"type":"RoadTrigger","id":")" +
            p.name + "T\"}]}]";
  return json + "}";
}

/// A road root "Road" (component id "road") over `parts`, starting on `first`, with its
/// end point "End" at `end`.
inline std::string RoadObject(const std::vector<PartSpec>& parts, const std::string& first, engine::Vector3 end,
                              const std::string& rootFields = "") {
  std::string children;
  for (const PartSpec& p : parts) children += Part(p) + ",";
  return R"({"name":"Road","components":[{"type":"Road","id":"road","fields":{"_firstPart":"@)" + first +
         R"(","_end":"@End")" + rootFields + R"(}}],"children":[)" + children + R"({"name":"End","id":"End","position":)" +
         Vec(end) + "}]}";
}

/// A body shape that counts as the monster for road triggers.
inline const std::string ShapeObject = R"({"name":"Body","components":[{"type":"Shape"}]})";

inline void LoadScene(testkit::WorldFixture& fx, const std::string& objects) {
  fx.content().Write("scenes/Test.json", R"({"kind":"scene","objects":[)" + objects + "]}");
  std::string error;
  ASSERT_TRUE(fx.world().LoadSceneNow("Test", &error)) << error;
}

using testkit::Find;
using testkit::Get;

/// The names of the events heard, in order.
struct Recorder {
  std::vector<std::string> heard;
  void Listen(engine::EventSink<>& e, const std::string& name) {
    e.Subscribe([this, name] { heard.push_back(name); });
  }
  std::vector<std::string> Take() { return std::exchange(heard, {}); }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& h : heard) n += h == name;
    return n;
  }
};

/// Log lines containing `text`.
inline int LogCount(const testkit::WorldFixture& fx, const std::string& text) {
  int n = 0;
  for (const auto& l : fx.logLines()) n += l.find(text) != std::string::npos;
  return n;
}

}  // namespace roadtest
