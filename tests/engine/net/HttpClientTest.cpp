/*
 * Runs an HTTP client against a small server in the same process. A test starts a request, then
 * polls the client until the operation is done; completions run inside Poll, on the test's own
 * thread. The fixture registers the routes, owns the client and a temporary folder for downloads,
 * and counts the requests that reach the slow route. The tests separate answers with an error
 * status from requests that got no usable answer, and check what downloads, timeouts, aborts and
 * forced offline mode leave behind.
 */
#include "TestHttpServer.h"

#include <engine/net/HttpClient.h>
#include <engine/net/NetworkReachability.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::PollUntil;

// A file that cannot be opened reads as empty, so a missing download shows up as a mismatch in the
// comparison.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running side by side apart; leftovers under a reused id
    // are removed first.
    _folder = fs::temp_directory_path() / ("glorm-net-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_folder);
    fs::create_directories(_folder);
    auto& s = _server.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Answer", "42");
      res.set_content("hello world", "text/plain");
    });
    // A header that was not sent comes back as an empty string, so its place before the separator
    // stays empty.
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("X-Token") + "|" + req.get_header_value("Content-Type") + "|" + req.body,
                      "text/plain");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    s.Get("/file", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(100000, 'x'), "application/octet-stream");
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Counted before the wait, so a test can see that the request has arrived while the answer
      // is still held back.
      ++_slowHits;
      _server.HoldUntilReleased(std::chrono::seconds(5));
      res.set_content("late", "text/plain");
    });
    _server.Start();
  }
  void TearDown() override {
    // The forced state is static and would otherwise carry over into the next test, even after a
    // failed assertion.
    NetworkReachability::SetForcedOffline(std::nullopt);
    // Stopped while the fixture is still whole, since the slow handler uses its counter and
    // server.
    _server.Stop();
    fs::remove_all(_folder);
  }

  // False if the operation did not finish in time, so callers assert on it before they look at the
  // result.
  bool Finish(const HttpOperationPtr& op) { return PollUntil(_client, [&] { return op->isDone(); }); }

  test::TestHttpServer _server;
  HttpClient _client;
  fs::path _folder;
  std::atomic<int> _slowHits{0};
};

TEST_F(HttpClientTest, GetDeliversBodyHeadersAndRunsTheCompletionOnceInsidePoll) {
  int calls = 0;
  auto op = _client.Get(_server.Url("/hello"), [&](const HttpOperation& done) {
    ++calls;
    EXPECT_TRUE(done.isDone());
  });
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(calls, 0) << "the completion must wait for Poll";
  ASSERT_TRUE(Finish(op));
  // One more Poll after the end shows that the completion is not run twice.
  _client.Poll();

  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(op->succeeded());
  EXPECT_EQ(op->responseCode(), 200);
  EXPECT_EQ(op->body(), "hello world");
  // The server sends X-Answer; header names are looked up without regard to case.
  EXPECT_EQ(op->GetResponseHeader("x-answer"), "42");
  EXPECT_EQ(_client.activeCount(), 0u);
}

TEST_F(HttpClientTest, PostSendsHeadersAndBody) {
  auto op = _client.Post(_server.Url("/echo"), R"({"a":1})",
                         {{"Content-Type", "application/json"}, {"X-Token", "abc"}});
  ASSERT_TRUE(Finish(op));
  EXPECT_TRUE(op->succeeded()) << op->error();
  EXPECT_EQ(op->body(), R"(abc|application/json|{"a":1})");
}

TEST_F(HttpClientTest, FailuresTellAnHttpErrorFromANetworkError) {
  test::RefusingPort refusing;
  struct Case {
    std::string name, url;
    long code;
    bool networkError;
  };
  const Case cases[] = {
      {"server answers 404", _server.Url("/missing"), 404, false},
      {"connection refused", refusing.Url("/x"), 0, true},
      {"local files are not reachable", "file:///etc/hostname", 0, true},
  };
  // An error status keeps its code, while a network error has code 0; exactly one of the two flags
  // is set.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto op = _client.Get(c.url);
    ASSERT_TRUE(Finish(op));
    EXPECT_FALSE(op->succeeded());
    EXPECT_EQ(op->responseCode(), c.code);
    EXPECT_EQ(op->isNetworkError(), c.networkError);
    EXPECT_EQ(op->isHttpError(), !c.networkError);
    EXPECT_FALSE(op->error().empty());
  }
}

TEST_F(HttpClientTest, AnAnswerLongerThanTheRequestAcceptsEndsAsANetworkErrorWithoutItsBody) {
  HttpRequest r = HttpGet(_server.Url("/file"));  // 100,000 bytes
  r.maxBodyBytes = 100000;
  auto whole = _client.Send(r);
  // The limit is inclusive: 100,000 bytes pass at 100,000 and fail at 99,999. Changing r after the
  // first Send must not affect the request already started.
  r.maxBodyBytes = 99999;
  auto tooLong = _client.Send(r);
  ASSERT_TRUE(Finish(whole) && Finish(tooLong));
  EXPECT_TRUE(whole->succeeded());
  EXPECT_EQ(whole->body().size(), 100000u);
  EXPECT_FALSE(tooLong->succeeded());
  EXPECT_TRUE(tooLong->isNetworkError());
  EXPECT_EQ(tooLong->body(), "");
  EXPECT_EQ(tooLong->error(), "the answer is longer than the 99999 bytes accepted");
}

TEST_F(HttpClientTest, DownloadLandsWholeAndLeavesNoTemporaryFile) {
  // The videos folder does not exist yet; the download has to create it.
  fs::path target = _folder / "videos" / "vid_1.mp4";
  auto op = _client.Download(_server.Url("/file"), target.string());
  ASSERT_TRUE(Finish(op));
  ASSERT_TRUE(op->succeeded()) << op->error();
  EXPECT_EQ(ReadFile(target), std::string(100000, 'x'));
  EXPECT_EQ(op->downloadedBytes(), 100000u);
  EXPECT_EQ(op->expectedBytes(), 100000);
  EXPECT_FLOAT_EQ(op->downloadProgress(), 1.0f);
  EXPECT_TRUE(op->body().empty());
  // A single entry means that only the target itself is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(HttpClientTest, FailedDownloadKeepsTheOldFile) {
  fs::path target = _folder / "cached.mp4";
  // The unnamed stream closes at the end of the statement, so the old content is on disk before
  // the download starts.
  std::ofstream(target) << "old";
  auto op = _client.Download(_server.Url("/missing"), target.string());
  ASSERT_TRUE(Finish(op));
  EXPECT_EQ(op->responseCode(), 404);
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(_folder), fs::directory_iterator()), 1);
}

TEST_F(HttpClientTest, TimeoutEndsAsNetworkError) {
  HttpRequest r = HttpGet(_server.Url("/slow"));
  // The server holds its answer for up to 5 s and the polling gives up after 3 s, so only the 0.2
  // s timeout can end this in time.
  r.timeoutSeconds = 0.2;
  auto op = _client.Send(r);
  ASSERT_TRUE(PollUntil(_client, [&] { return op->isDone(); }, {}, std::chrono::seconds(3)))
      << "the timeout must end the request long before the server answers";
  EXPECT_TRUE(op->isNetworkError());
  EXPECT_EQ(op->responseCode(), 0);
}

TEST_F(HttpClientTest, AbortEndsAtOnceAndCompletesOnTheNextPoll) {
  int calls = 0;
  auto op = _client.Get(_server.Url("/slow"), [&](const HttpOperation&) { ++calls; });
  // Waits until the server has the request, so that the abort hits one that is really under way.
  ASSERT_TRUE(PollUntil(_client, [&] { return _slowHits > 0; }));
  op->Abort();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->isNetworkError());
  EXPECT_TRUE(op->isAborted());
  // Abort changes the state at once, but the callback still waits for Poll, and the second Poll
  // must not repeat it.
  EXPECT_EQ(calls, 0);
  _client.Poll();
  _client.Poll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(_client.activeCount(), 0u);
}

TEST_F(HttpClientTest, ForcedOfflineFailsWithoutTouchingTheServer) {
  NetworkReachability::SetForcedOffline(true);
  EXPECT_FALSE(NetworkReachability::IsReachable());
  bool completed = false;
  auto op = _client.Get(_server.Url("/slow"), [&](const HttpOperation&) { completed = true; });
  // A single Poll is enough, as there is no transfer to wait for.
  _client.Poll();
  EXPECT_TRUE(completed);
  EXPECT_TRUE(op->isNetworkError());
  EXPECT_EQ(_slowHits, 0);
}

TEST_F(HttpClientTest, ACompletionMayStartTheNextRequest) {
  // Declared before the callback that fills it during Poll. It is null until the first request
  // completes, hence the null test in the condition below.
  HttpOperationPtr second;
  auto first = _client.Get(_server.Url("/hello"), [&](const HttpOperation&) {
    second = _client.Post(_server.Url("/echo"), "again");
  });
  ASSERT_TRUE(PollUntil(_client, [&] { return second && second->isDone(); }));
  EXPECT_TRUE(first->succeeded());
  // No headers were given: the token is empty and the client supplies the content type itself.
  EXPECT_EQ(second->body(), "|application/octet-stream|again");
}

}  // namespace
}  // namespace engine
