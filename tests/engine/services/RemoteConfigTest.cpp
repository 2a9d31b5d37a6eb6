/*
 * Runs FileRemoteConfig against a real file on disk and a local HTTP server whose status and body
 * each test can choose. Values from the file can be read straight after construction, and a usable
 * answer from the endpoint is then laid over them while frames are pumped. Input that is
 * malformed, nested too deep or too large is dropped whole, so lookups return what the file held
 * or the caller's default. Readiness comes in each case, whether the fetch worked or not.
 */
#include "../net/TestHttpServer.h"
#include "ServiceTestKit.h"

#include <engine/net/HttpClient.h>
#include <engine/services/FileRemoteConfig.h>
#include <engine/services/Settings.h>

#include <gtest/gtest.h>

namespace engine {
namespace {

class RemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler reads the fixture's fields on each request, so one route serves different
    // answers; set them before the config starts to fetch.
    _server.server().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      res.status = _status;
      res.set_content(_answer, "application/json");
    });
    _server.Start();
  }

  // Frames until ready; counts how often `ready` was raised.
  int RunUntilReady(FileRemoteConfig& config) {
    int raised = 0;
    // Subscribing must come before the first Update, which may already raise `ready`.
    config.ready.Subscribe([&] { ++raised; });
    test::PollUntil(_http, [&] { return config.isReady(); }, [&] { config.Update(0.016); });
    // Three more frames give a repeated raise the chance to show, so a result of 1 means exactly
    // once.
    for (int i = 0; i < 3; ++i) config.Update(0.016);
    return raised;
  }

  test::ScratchFolder _folder;
  test::TestHttpServer _server;
  HttpClient _http;
  std::string _answer = R"({"RoadTest": "SmoothRoad", "fromServer": 1})";
  std::atomic<int> _status{200};
};

TEST_F(RemoteConfigTest, LocalFileAloneIsReadyOnTheFirstUpdate) {
  test::WriteFile(_folder / "remote_config.json", R"({"RoadTest": "DefaultRoad", "speed": 2.5})");
  // No endpoint is set here, so the client has nothing to fetch, yet readiness still waits for the
  // first Update.
  FileRemoteConfig config(Settings(_folder.str()), &_http);
  EXPECT_FALSE(config.isReady());
  EXPECT_EQ(config.GetValue("RoadTest", "x"), "DefaultRoad");
  // A JSON number is handed out as text.
  EXPECT_EQ(config.GetValue("speed", "x"), "2.5");
  EXPECT_EQ(config.GetValue("missing", "DefaultRoad"), "DefaultRoad");
  EXPECT_EQ(RunUntilReady(config), 1);
}

TEST_F(RemoteConfigTest, TheEndpointOverridesTheFileAndAFailureKeepsIt) {
  struct Case {
    const char* name;
    int status;
    std::string answer;
    const char* roadTest;
  };
  const Case cases[] = {
      {"answer overrides", 200, R"({"RoadTest": "SmoothRoad"})", "SmoothRoad"},
      {"server error keeps local", 500, "{}", "DefaultRoad"},
      {"broken answer keeps local", 200, "{not json", "DefaultRoad"},
      // 200 KB from the network that once ended every launch that fetched it.
      {"answer nested 100,000 deep keeps local", 200,
       R"({"RoadTest":)" + std::string(100000, '[') + std::string(100000, ']') + "}", "DefaultRoad"},
      {"answer past the size cap keeps local", 200, R"({"RoadTest":")" + std::string(2 << 20, 'x') + "\"}",
       "DefaultRoad"},
  };
  // None of the answers holds "local", so finding it afterwards proves that an answer is merged
  // over the file and does not replace it.
  test::WriteFile(_folder / "remote_config.json", R"({"RoadTest": "DefaultRoad", "local": "yes"})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    _status = c.status;
    _answer = c.answer;
    Settings s(_folder.str());
    s.Set("remoteConfig.endpoint", _server.Url("/config"));
    test::LogCapture log;
    FileRemoteConfig config(s, &_http);
    // A failed fetch must raise `ready` too, or code waiting for it would wait forever.
    EXPECT_EQ(RunUntilReady(config), 1);
    EXPECT_EQ(config.GetValue("RoadTest", "?"), c.roadTest);
    EXPECT_EQ(config.GetValue("local", "?"), "yes");
  }
}

TEST_F(RemoteConfigTest, ABrokenLocalFileLeavesTheDefaults) {
  // Well-formed JSON, but an array at the top level where an object is needed.
  test::WriteFile(_folder / "remote_config.json", R"(["RoadTest"])");
  test::LogCapture log;
  // A null client is accepted when no endpoint is set.
  FileRemoteConfig config(Settings(_folder.str()), nullptr);
  EXPECT_EQ(config.GetValue("RoadTest", "DefaultRoad"), "DefaultRoad");
  EXPECT_TRUE(log.Contains("not a JSON object"));
  config.Update(0.016);
  EXPECT_TRUE(config.isReady());
}

TEST_F(RemoteConfigTest, ALocalFilePastTheLimitsLeavesTheDefaultsAndSaysWhy) {
  struct Case {
    const char* name;
    std::string text;
    const char* why;
  };
  // The two texts trip different limits: the first is about 200 KB and fails on depth, the second
  // carries 2 << 20 = 2,097,152 characters and fails on size.
  const Case cases[] = {
      {"nested 100,000 deep", R"({"RoadTest":)" + std::string(100000, '{') + std::string(100000, '}') + "}",
       "nested deeper than"},
      {"larger than the cap", R"({"RoadTest":")" + std::string(2 << 20, 'x') + "\"}", "more than the"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(_folder / "remote_config.json", c.text);
    test::LogCapture log;
    FileRemoteConfig config(Settings(_folder.str()), nullptr);
    EXPECT_EQ(config.GetValue("RoadTest", "DefaultRoad"), "DefaultRoad");
    EXPECT_TRUE(log.Contains(c.why)) << log.all().substr(0, 300);
  }
}

}  // namespace
}  // namespace engine
