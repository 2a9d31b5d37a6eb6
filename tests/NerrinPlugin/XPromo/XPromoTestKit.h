#pragma once
// A cross-promotion module built in code (manager, cache, spots) over a local HTTP server that
// plays the advice endpoint, and a built-in catalogue written into the test's content folder.
#include <NerrinPlugin/XPromo/CacheManager.h>
#include <NerrinPlugin/XPromo/XPromoADObject.h>
#include <NerrinPlugin/XPromo/XPromoManager.h>
#include <engine/core/GameObject.h>
#include <engine/net/HttpClient.h>
#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../../engine/net/TestHttpServer.h"
#include "testkit/WorldFixture.h"

namespace xpromo_test {

using namespace NerrinPlugin::XPromo;

/// Two built-in games, one clip each (the clip assets are not needed by the exchange tests).
inline constexpr const char* BuiltIn =
    R"({"nextRequestDatetime":0,"projects":[)"
    R"({"projectId":"builtin.one","projectName":"Built One","creatives":[{"creativeId":"b1","uri":"https://x.invalid/b1.mp4","ipm":0,"pathToVideo":"One","isResources":true,"isDeleted":false,"priority":1}],"appId":"","isDeleted":false},)"
    R"({"projectId":"builtin.two","projectName":"Built Two","creatives":[{"creativeId":"b2","uri":"https://x.invalid/b2.mp4","ipm":0,"pathToVideo":"Two","isResources":true,"isDeleted":false,"priority":1}],"appId":"","isDeleted":false}]})";

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class XPromoTest : public ::testing::Test {
 protected:
  XPromoTest() {
    fx.content().Write("resources/XPromoCacheVideos/cachedProjects.txt", BuiltIn);
    for (const char* clip : {"One", "Two"})
      fx.content().Write(std::string("resources/XPromoCacheVideos/") + clip + ".json",
                         std::string(R"({"kind": "asset", "type": "VideoClip", "fields": {"_file": "resources/XPromoCacheVideos/)") +
                             clip + R"(.mp4"}})");
    _logId = engine::Log::AddListener([this](std::string_view m, std::string_view, engine::LogType) {
      log.emplace_back(m);
    });
  }
  ~XPromoTest() override {
    engine::Log::RemoveListener(_logId);
    if (HasFailure())
      for (const auto& l : log) std::printf("  log: %s\n", l.c_str());
  }

  /// The module as the template builds it, with `spots` spots (no video players: the exchange
  /// tests watch what each spot is given, not the playback).
  XPromoManager* Build(int spots = 1) {
    auto* root = engine::GameObject::Create("Xpromo");
    root->SetActive(false);
    manager = root->AddComponent<XPromoManager>();
    manager->SetServer(server.Url(""));
    cache = engine::GameObject::Create("Cache", root->transform())->AddComponent<CacheManager>();
    this->spots.clear();
    for (int i = 0; i < spots; ++i)
      this->spots.push_back(engine::GameObject::Create("Spot" + std::to_string(i + 1), root->transform())
                                ->AddComponent<XPromoADObject>());
    return manager;
  }

  void Start() { manager->gameObject()->SetActive(true); }

  /// Frames (with the main HTTP client polled) until `done` or about 10 s of real time.
  bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
      if (done()) return true;
      engine::HttpClient::Main().Poll();
      fx.Tick(1, 1 / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  /// Runs until the exchange (and any catalogue update it started) is over.
  bool Settle() {
    return RunUntil([&] { return engine::HttpClient::Main().activeCount() == 0 && !cache->isUpdating(); }) &&
           RunUntil([&] {
             engine::HttpClient::Main().Poll();
             fx.Tick(3);
             return engine::HttpClient::Main().activeCount() == 0 && !cache->isUpdating();
           });
  }

  bool Logged(const std::string& part) const {
    for (const auto& l : log)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path CacheFile() const { return fx.data().path() / "CacheData.json"; }

  testkit::WorldFixture fx;
  engine::test::TestHttpServer server;
  XPromoManager* manager = nullptr;
  CacheManager* cache = nullptr;
  std::vector<XPromoADObject*> spots;
  std::vector<std::string> log;

 private:
  uint64_t _logId = 0;
};

}  // namespace xpromo_test
