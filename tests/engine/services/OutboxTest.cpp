#include "../net/TestHttpServer.h"
#include "ServiceTestKit.h"

#include <engine/net/HttpClient.h>
#include <engine/services/Outbox.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <mutex>

namespace engine {
namespace {

using test::PollUntil;

TEST(OutboxTest, EventsSurviveAReopenInOrder) {
  test::ScratchFolder folder;
  {
    Outbox box(folder.str(), "analytics");
    EXPECT_TRUE(box.Append(R"({"n":1})"));
    EXPECT_TRUE(box.Append(R"({"n":2})"));
  }  // as if the game were killed here: nothing else is flushed on the way out
  Outbox again(folder.str(), "analytics");
  EXPECT_EQ(again.pendingCount(), 2u);
  EXPECT_EQ(again.ReadPending(), (std::vector<std::string>{R"({"n":1})", R"({"n":2})"}));
  EXPECT_EQ(again.path(), (folder / "analytics.jsonl").string());
}

TEST(OutboxTest, AFullOutboxDropsItsOldestEventsAndKeepsTheNewest) {
  test::ScratchFolder folder;
  OutboxOptions options;
  options.maxEvents = 10;
  Outbox box(folder.str(), "analytics", nullptr, options);
  for (int i = 1; i <= 25; ++i) ASSERT_TRUE(box.Append("{\"n\":" + std::to_string(i) + "}"));
  std::vector<std::string> kept = box.ReadPending();
  EXPECT_LE(kept.size(), 10u);
  EXPECT_EQ(kept.size(), box.pendingCount());
  EXPECT_EQ(kept.back(), R"({"n":25})");
  Outbox again(folder.str(), "analytics", nullptr, options);
  EXPECT_EQ(again.ReadPending(), kept) << "the trimmed file is what the next run reads";
}

TEST(OutboxTest, ATornLastLineIsDroppedAndLaterEventsStayReadable) {
  test::ScratchFolder folder;
  test::WriteFile(folder / "crash.jsonl", "{\"n\":1}\nnot json\n{\"n\":2}\n{\"n\":3,\"te");
  test::LogCapture log;
  Outbox box(folder.str(), "crash");
  EXPECT_EQ(box.pendingCount(), 2u);
  EXPECT_TRUE(log.Contains("dropped 2 damaged line(s)"));
  box.Append(R"({"n":4})");
  EXPECT_EQ(test::ReadFile(folder / "crash.jsonl"), "{\"n\":1}\n{\"n\":2}\n{\"n\":4}\n");
}

TEST(OutboxTest, RefusesWhatIsNotOneJsonObjectLine) {
  test::ScratchFolder folder;
  test::LogCapture log;
  Outbox box(folder.str(), "x");
  for (const char* bad : {"", "plain text", "[1,2]", "{\"a\":\n1}"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(box.Append(bad));
  }
  EXPECT_EQ(box.pendingCount(), 0u);
}

class OutboxSendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _server.server().Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(_mutex);
      _bodies.push_back(req.body);
      _auth.push_back(req.get_header_value("Authorization"));
      res.status = _status;
    });
    _server.Start();
  }

  OutboxOptions Options() {
    OutboxOptions o;
    o.endpoint = _server.Url("/events");
    o.headers = {{"Authorization", "Bearer t0ken"}};
    o.batchSize = 2;
    o.firstRetrySeconds = 2;
    return o;
  }

  size_t Requests() {
    std::lock_guard lock(_mutex);
    return _bodies.size();
  }

  // One frame: the outbox decides, the client moves.
  void Frame(Outbox& box, double dt = 0.016) {
    box.Update(dt);
    _http.Poll();
  }

  test::ScratchFolder _folder;
  test::TestHttpServer _server;
  HttpClient _http;
  std::mutex _mutex;
  std::vector<std::string> _bodies, _auth;
  std::atomic<int> _status{200};
};

TEST_F(OutboxSendTest, BatchesLeaveTheFileOnlyAfterA2xx) {
  Outbox box(_folder.str(), "analytics", &_http, Options());
  box.Append(R"({"n":1})");
  box.Append(R"({"n":2})");
  box.Append(R"({"n":3})");
  box.Update(0.016);
  ASSERT_TRUE(box.isSending());
  box.Append(R"({"n":4})");  // arrives while the first batch is in flight
  ASSERT_TRUE(PollUntil(_http, [&] { return box.pendingCount() == 0; }, [&] { box.Update(0.016); }));

  ASSERT_EQ(Requests(), 2u);
  EXPECT_EQ(nlohmann::json::parse(_bodies[0]), nlohmann::json::parse(R"([{"n":1},{"n":2}])"));
  EXPECT_EQ(nlohmann::json::parse(_bodies[1]), nlohmann::json::parse(R"([{"n":3},{"n":4}])"));
  EXPECT_EQ(_auth[0], "Bearer t0ken");
  EXPECT_EQ(test::ReadFile(box.path()), "");
}

TEST_F(OutboxSendTest, AFailedBatchStaysAndIsRetriedWithADoublingDelay) {
  _status = 500;
  test::LogCapture log;
  Outbox box(_folder.str(), "analytics", &_http, Options());
  box.Append(R"({"n":1})");
  ASSERT_TRUE(PollUntil(_http, [&] { return Requests() == 1 && !box.isSending(); }, [&] { box.Update(0); }));
  EXPECT_EQ(box.pendingCount(), 1u);
  EXPECT_DOUBLE_EQ(box.retryIn(), 2.0);

  Frame(box, 1.9);
  EXPECT_EQ(Requests(), 1u) << "no second try before the delay has passed";
  ASSERT_TRUE(PollUntil(_http, [&] { return Requests() == 2 && !box.isSending(); }, [&] { box.Update(0.1); }));
  EXPECT_NEAR(box.retryIn(), 4.0, 0.11) << "the delay doubles after the second failure";
  EXPECT_EQ(box.pendingCount(), 1u);

  _status = 204;
  ASSERT_TRUE(PollUntil(_http, [&] { return box.pendingCount() == 0; }, [&] { box.Update(1.0); }));
  EXPECT_EQ(Requests(), 3u);
  EXPECT_FALSE(log.Contains("t0ken"));

  Outbox reopened(_folder.str(), "analytics");
  EXPECT_EQ(reopened.pendingCount(), 0u);
}

}  // namespace
}  // namespace engine
