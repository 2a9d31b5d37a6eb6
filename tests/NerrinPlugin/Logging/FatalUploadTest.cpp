// The fatal path end to end: the plugin built from the repository's content, a platform
// error, and the logs uploaded over HTTP to a local server before the game quits.
#include <engine/core/World.h>
#include <engine/net/HttpClient.h>
#include <engine/services/HttpCloudStorage.h>
#include <engine/services/Settings.h>
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "../../engine/net/TestHttpServer.h"
#include "LoggingTestKit.h"

namespace logging_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// Expected in the Authorization header of an upload, and in no log line.
constexpr const char* Token = "bucket-secret-token";

// Drives the upload with two sides at work: the server answers on its own threads, while the test
// thread ticks the world and with it the HTTP client. What they share is therefore either guarded
// by the mutex or atomic.
class FatalUploadTest : public LoggingTest {
 protected:
  struct Received {
    std::string path, body, auth;
  };

  FatalUploadTest() : LoggingTest(true) {
    server.server().Put(R"(/bucket/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      {
        // Released before the wait below. Held any longer, it would block ReceivedCount(), which
        // the test thread calls before it gets to clear `hold`.
        std::lock_guard lock(mutex);
        received.push_back({req.matches[1], req.body, req.get_header_value("Authorization")});
      }
      // Holds the answer until the test has seen the game wait for it.
      auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (hold && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      res.status = status;
    });
    server.Start();
    // The frame loop moves the network and the services on, as the game's loop does.
    fx.world().AddHook(engine::FramePhase::Input, [this] {
      http.Poll();
      engine::Services::Update(1.0 / 60.0);
    });
    // Has to exist before the scene loads, since the file source rotates what it finds when it is
    // initialised.
    fs::create_directories(fx.data().path() / "Logs");
    std::ofstream(fx.data().path() / "Logs" / "Current.txt") << "previous run\n";
  }
  ~FatalUploadTest() override {
    // Lets a handler that is still waiting answer at once, so that shutdown does not sit out its
    // five seconds.
    hold = false;
    // The base destructor resets the services as well, but it runs after the members of this class
    // are destroyed, which is too late for `http`.
    engine::Services::Reset();  // before the client the storage holds goes away
  }

  // Puts HTTP storage in place of the scripted one from LoggingTest. The token is set even without
  // a bucket, so the missing bucket is the one difference between the cases.
  void InstallStorage(bool withBucket) {
    engine::Settings settings(fx.data().str());
    if (withBucket) settings.Set("storage.bucket", server.Url("/bucket/"));
    settings.Set("storage.token", Token);
    engine::Services::Install(std::make_unique<engine::HttpCloudStorage>(settings, http));
  }

  // Frames with a little real time between them, until `done` holds or 10 s pass.
  bool TickUntil(const std::function<bool()>& done) {
    // Longer than the five seconds the server may hold an answer, so a held upload can still
    // finish within one wait.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Tested before the first frame, so a condition that already holds costs no tick.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      fx.Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  size_t ReceivedCount() {
    std::lock_guard lock(mutex);
    return received.size();
  }

  void ExpectNoLineShowsTheToken() {
    for (const std::string& line : fx.logLines()) EXPECT_THAT(line, Not(HasSubstr(Token)));
  }

  engine::test::TestHttpServer server;
  engine::HttpClient http;
  std::mutex mutex;
  std::vector<Received> received;
  std::atomic<bool> hold{false};
  std::atomic<int> status{200};
};

TEST_F(FatalUploadTest, APlatformErrorQuitsWithMinusOneOnlyAfterBothLogsAreUploaded) {
  InstallStorage(true);
  ASSERT_TRUE(fx.world().LoadSceneNow("PluginBoot"));
  fx.Tick();
  // Set before the error is logged, so that the first upload is certain to be left without an
  // answer.
  hold = true;

  engine::Log::Error("boom");
  ASSERT_TRUE(TickUntil([&] { return ReceivedCount() == 1; }));
  // Twenty more frames give the game ample chance to quit too early while the first upload is
  // still open.
  for (int i = 0; i < 20; ++i) {
    fx.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(engine::Application::quitRequested()) << "the current log's upload is still running";

  hold = false;
  ASSERT_TRUE(TickUntil([] { return engine::Application::quitRequested(); }));
  EXPECT_EQ(engine::Application::exitCode(), -1);

  // Held to the end of the test, so ReceivedCount() must not be called from here on: the mutex is
  // not recursive.
  std::lock_guard lock(mutex);
  ASSERT_THAT(received, SizeIs(2));
  EXPECT_THAT(received[0].path, HasSubstr("logs/Nerrin_device1/12.18.2026"));
  EXPECT_THAT(received[0].path, ::testing::EndsWith("-Current.txt"));
  // Current.txt still begins with the earlier run's text: the rotation copied it to Previous.txt
  // and the new run went on appending.
  EXPECT_THAT(received[0].body, HasSubstr("previous run\n"));
  // A platform error without a stack leaves nothing after "stack trace: ".
  EXPECT_THAT(received[0].body, HasSubstr("12/18/2026 01:23:45: Fatal - boom; stack trace: \n"));
  EXPECT_THAT(received[1].path, ::testing::EndsWith("-Previous.txt"));
  EXPECT_EQ(received[1].body, "previous run\n");
  EXPECT_EQ(received[0].auth, std::string("Bearer ") + Token);
  EXPECT_THAT(LinesWith("Logs sent to Firebase successfully."), SizeIs(1));
  ExpectNoLineShowsTheToken();
}

TEST_F(FatalUploadTest, AFailedUploadIsLoggedAndStillLetsTheGameQuit) {
  struct Case {
    const char* name;
    bool bucket;
    int status;
    const char* reason;
  };
  const Case cases[] = {
      {"no bucket configured", false, 200, "No cloud storage bucket is configured (setting storage.bucket)"},
      {"the server refuses", true, 403, "HTTP 403"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The new world has none of the hooks added by the constructor, so the one that polls the
    // network is added again below. Without it no upload would ever finish.
    fx.Restart();
    // The quit request belongs to the application and outlives the world. Left over from the first
    // case, it would end the wait below at once.
    engine::Application::ResetQuit();
    fx.world().AddHook(engine::FramePhase::Input, [this] {
      http.Poll();
      engine::Services::Update(1.0 / 60.0);
    });
    status = c.status;
    InstallStorage(c.bucket);
    ASSERT_TRUE(fx.world().LoadSceneNow("PluginBoot"));
    fx.Tick();

    // Goes straight to the manager, where the test above enters through a platform error.
    LoggingManager::Instance()->Log(LogSeverity::Fatal, "bad state");
    ASSERT_TRUE(TickUntil([] { return engine::Application::quitRequested(); }));
    EXPECT_EQ(engine::Application::exitCode(), -1);
    // A message of severity Error shows up in the platform log as a warning, hence the "W: "
    // before "ERROR: ".
    EXPECT_THAT(LinesWith(std::string("W: ERROR: Failed to send current log to Firebase, exception: ")),
                Not(IsEmpty()));
    EXPECT_THAT(LinesWith(c.reason), Not(IsEmpty()));
  }
  ExpectNoLineShowsTheToken();
}

}  // namespace
}  // namespace logging_test
