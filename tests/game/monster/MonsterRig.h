#pragma once
// The player's monster as a level designer would set it up: size, growth,
// reincarnation over three shapes (only the first one active), loaded from a
// scene file. Every Size/Increaser/Reincarnator event lands in one log.
#include "MonsterFakes.h"

#include <game/monster/Increaser.h>
#include <game/monster/Reincarnator.h>
#include <game/monster/Shape.h>
#include <game/monster/Size.h>

#include <array>
#include <cstdio>
#include <functional>

namespace monstertest {

inline std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

struct MonsterRig {
  testkit::WorldFixture fx;
  engine::GameObject* root = nullptr;
  game::Size* size = nullptr;
  game::Increaser* increaser = nullptr;
  game::Reincarnator* reincarnator = nullptr;
  game::Shape* shapes[3] = {};
  std::vector<std::string> log;
  std::vector<float> progress;

  /// `thresholds`: the three stages' required sizes; `extra`: more components for the
  /// root, `extraChildren`: more children of it (each JSON text starts with a comma).
  explicit MonsterRig(float startSize, std::array<float, 3> thresholds = {0.3f, 1.0f, 2.0f},
                      const std::string& extra = "", const std::string& extraChildren = "",
                      const std::function<void(testkit::WorldFixture&)>& beforeLoad = {}) {
    if (beforeLoad) beforeLoad(fx);
    std::string s = Num(startSize);
    LoadScene(fx, R"({"kind":"scene","objects":[
      {"name":"Glorm","scale":[)" + s + "," + s + "," + s + R"(],"components":[
         {"type":"Size","fields":{"_minValue":0.3,"_maxValue":3}},
         {"type":"Increaser"},
         {"type":"Reincarnator","fields":{"_reincarnationTime":0.5,"_reincarnationStages":[
            {"Shape":"@s1","RequiredSize":)" + Num(thresholds[0]) + R"(},
            {"Shape":"@s2","RequiredSize":)" + Num(thresholds[1]) + R"(},
            {"Shape":"@s3","RequiredSize":)" + Num(thresholds[2]) + R"(}]}})" + extra + R"(],
       "children":[
         {"name":"Shape1","components":[{"type":"Shape","id":"s1"}]},
         {"name":"Shape2","active":false,"components":[{"type":"Shape","id":"s2"}]},
         {"name":"Shape3","active":false,"components":[{"type":"Shape","id":"s3"}]})" + extraChildren + "]}]}");
    root = Find(fx, "Glorm");
    size = root->GetComponent<game::Size>();
    increaser = root->GetComponent<game::Increaser>();
    reincarnator = root->GetComponent<game::Reincarnator>();
    for (int i = 0; i < 3; ++i) shapes[i] = Get<game::Shape>(fx, "Glorm/Shape" + std::to_string(i + 1));
    size->ValueChanged.Subscribe([this] { log.push_back("ValueChanged"); });
    increaser->Increased.Subscribe([this](float v) { log.push_back("Increased(" + Num(v) + ")"); });
    reincarnator->Reincarnating.Subscribe([this] { log.push_back("Reincarnating"); });
    reincarnator->Reincarnated.Subscribe([this](game::Shape* s) {
      log.push_back("Reincarnated(" + (s ? s->gameObject()->name() : std::string("null")) + ")");
    });
    reincarnator->ProgressChanged.Subscribe([this](float p) { progress.push_back(p); });
  }

  std::vector<std::string> Take() {
    progress.clear();
    return std::exchange(log, {});
  }
  /// Which shapes are shown, e.g. "100".
  std::string Shown() const {
    std::string out;
    for (auto* s : shapes) out += s->gameObject()->activeSelf() ? '1' : '0';
    return out;
  }
};

}  // namespace monstertest
