/*
 * Checks uploads through the HTTP storage against a local server that records what a PUT carried.
 * Upload starts a transfer, then steps the storage and the client by hand until the completion
 * runs, so a test can read the result as if the call were synchronous. The server's handler and
 * the tests share the recorded fields, guarded by the mutex, and the status to answer, which is
 * atomic.
 */
#include "../net/TestHttpServer.h"
#include "ServiceTestKit.h"

#include <engine/net/HttpClient.h>
#include <engine/services/HttpCloudStorage.h>
#include <engine/services/Settings.h>

#include <gtest/gtest.h>

#include <mutex>
#include <optional>

namespace engine {
namespace {

using test::PollUntil;

class CloudStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // httplib matches the decoded path, so an escaped blank in the URL is a blank again in the
    // captured group.
    _server.server().Put(R"(/bucket/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(_mutex);
      _path = req.matches[1];
      _body = req.body;
      _auth = req.get_header_value("Authorization");
      res.status = _status;
    });
    _server.Start();
    test::WriteFile(_folder / "Logs" / "Current.txt", "12/18/2026 01:23:45: Fatal - boom\n");
  }

  Settings WithBucket() {
    Settings s(_folder.str());
    s.Set("storage.bucket", _server.Url("/bucket/"));
    s.Set("storage.token", "bucket-token");
    return s;
  }

  // Runs frames until the upload answers; the storage is updated like every service.
  std::optional<UploadResult> Upload(HttpCloudStorage& storage, const std::string& local, const std::string& remote) {
    std::optional<UploadResult> result;
    int calls = 0;
    storage.PutFile(local, remote, [&](const UploadResult& r) {
      result = r;
      ++calls;
    });
    EXPECT_FALSE(result) << "the completion must not run inside PutFile";
    PollUntil(_http, [&] { return result.has_value(); }, [&] { storage.Update(0.016); });
    // Three more rounds after the answer give a second completion the chance to show itself, which
    // would make calls 2.
    for (int i = 0; i < 3; ++i) storage.Update(0.016), _http.Poll();
    EXPECT_EQ(calls, 1);
    return result;
  }

  test::ScratchFolder _folder;
  test::TestHttpServer _server;
  HttpClient _http;
  std::mutex _mutex;
  std::string _path, _body, _auth;
  std::atomic<int> _status{200};
};

TEST_F(CloudStorageTest, UploadPutsTheFileAtItsPathInTheBucket) {
  HttpCloudStorage storage(WithBucket(), _http);
  EXPECT_TRUE(storage.hasBucket());
  auto result = Upload(storage, "file://" + (_folder / "Logs" / "Current.txt").string(),
                       "logs/device-1/12.18.2026 01:23:45-Current.txt");
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->ok()) << result->error;
  std::lock_guard lock(_mutex);
  EXPECT_EQ(_path, "logs/device-1/12.18.2026 01:23:45-Current.txt") << "blanks and colons survive the trip";
  EXPECT_EQ(_body, "12/18/2026 01:23:45: Fatal - boom\n");
  EXPECT_EQ(_auth, "Bearer bucket-token");
}

TEST_F(CloudStorageTest, FailuresEndFaultedWithAReason) {
  std::string current = (_folder / "Logs" / "Current.txt").string();
  struct Case {
    const char* name;
    bool bucket;
    std::string local, remote;
    int status;
    const char* reason;
  };
  // The first three rows leave the server at 200, so their failure has to come from the storage
  // itself; in the last one the server refuses.
  const Case cases[] = {
      {"no bucket configured", false, current, "logs/a.txt", 200, "storage.bucket"},
      {"missing local file", true, (_folder / "nope.txt").string(), "logs/a.txt", 200, "nope.txt"},
      {"path climbing out of its folder", true, current, "logs/../../etc/a.txt", 200, "Invalid remote path"},
      {"server refuses", true, current, "logs/a.txt", 403, "HTTP 403"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    _status = c.status;
    // Without the bucket the settings get only the scratch folder, and neither the address nor the
    // token is set.
    HttpCloudStorage storage(c.bucket ? WithBucket() : Settings(_folder.str()), _http);
    auto result = Upload(storage, c.local, c.remote);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, UploadStatus::Faulted);
    EXPECT_NE(result->error.find(c.reason), std::string::npos) << result->error;
  }
}

}  // namespace
}  // namespace engine
