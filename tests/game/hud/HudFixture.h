#pragma once
// A world for the HUD's views: a 720x1280 screen, the interface atlas copied into the
// test's own content, and helpers to write scenes, catalogues and a small animator.
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

namespace hudtest {

/// An animator controller with the HUD's parameters ("Move", "Click", "Defult") and one
/// still state.
inline constexpr const char* CellAnimator = "animators/Cell";

class HudWorld {
 public:
  HudWorld() {
    engine::Application::SetScreenSize({720, 1280});
    std::filesystem::copy(std::filesystem::path(GLORM_CONTENT_DIR) / "ui", fx.content().path() / "ui",
                          std::filesystem::copy_options::recursive);
    fx.content().Write(std::string(CellAnimator) + ".json", R"({"kind":"asset","type":"AnimatorControllerAsset","fields":{
      "name":"Cell","parameters":[{"name":"Move","type":"Bool"},{"name":"Click","type":"Trigger"},{"name":"Defult","type":"Trigger"}],
      "clips":[{"name":"Still","length":1,"loop":true,"curves":[]}],
      "layers":[{"name":"Base","defaultState":"Still","states":[{"name":"Still","clip":"Still"}]}]}})");
  }

  /// A catalogue of entries with these categories, as assets/Levels.
  void WriteCatalogue(const std::vector<int>& categories) {
    std::string list;
    for (size_t i = 0; i < categories.size(); ++i)
      list += (i ? "," : "") + std::string(R"({"_stage":0,"_category":)") + std::to_string(categories[i]) + "}";
    fx.content().Write("assets/Levels.json", R"({"kind":"asset","type":"Levels","fields":{"_levels":[)" + list + "]}}");
  }

  /// Loads a scene of `objects` (a JSON array's contents) and runs its first frame.
  void Load(const std::string& objects, int frames = 1) {
    fx.content().Write("scenes/Hud.json", R"({"kind":"scene","objects":[)" + objects + "]}");
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneNow("Hud", &error)) << error;
    fx.Tick(frames);
  }

  engine::GameObject* Find(const std::string& path) { return testkit::Find(fx, path); }
  template <class T>
  T* Get(const std::string& path) {
    return testkit::Get<T>(fx, path);
  }

  testkit::WorldFixture fx;
};

/// A full-screen overlay canvas named `name` holding `children` (a JSON array's contents).
inline std::string Canvas(const std::string& name, const std::string& children, const std::string& components = "") {
  return R"({"name":")" + name + R"(","components":[{"type":"RectTransform"},{"type":"Canvas"})" + components +
         R"(],"children":[)" + children + "]}";
}

}  // namespace hudtest
