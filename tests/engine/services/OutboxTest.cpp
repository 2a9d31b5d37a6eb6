/*
 * Pins down a file of JSON lines that is also a send queue: which events survive a reopen, a cap,
 * a torn line or a refused write, and when a batch may leave the file. The disk tests make writes
 * fail through a replaced write function, a file-size limit or a tiny tmpfs, then append again and
 * reopen the folder to see what was kept. The sending tests drive the outbox and the client by
 * hand against a local server, passing waiting time as dt instead of sleeping. The server's
 * handler records requests under a mutex.
 */
#include "../net/TestHttpServer.h"
#include "ServiceTestKit.h"

#include <engine/net/HttpClient.h>
#include <engine/services/Outbox.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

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
  // Only the file links the two boxes, so whatever this one reports was read back from disk.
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
  // An upper bound only: how many events a trim removes is left open, as long as the newest stays
  // and the count agrees with the file.
  EXPECT_LE(kept.size(), 10u);
  EXPECT_EQ(kept.size(), box.pendingCount());
  EXPECT_EQ(kept.back(), R"({"n":25})");
  Outbox again(folder.str(), "analytics", nullptr, options);
  EXPECT_EQ(again.ReadPending(), kept) << "the trimmed file is what the next run reads";
}

TEST(OutboxTest, TheFileStaysWithinItsByteCapAndAFileBeyondItIsReadFromItsNewestEvents) {
  test::ScratchFolder folder;
  OutboxOptions options;
  // A two-digit event takes 26 bytes with its newline, so at most 7 of them fit in 200 and the 60
  // appends force several trims.
  options.maxBytes = 200;
  auto event = [](int n) { return "{\"n\":" + std::to_string(n) + ",\"pad\":\"xxxxxxxx\"}"; };  // 24-26 bytes
  {
    test::LogCapture log;
    Outbox box(folder.str(), "analytics", nullptr, options);
    for (int i = 1; i <= 60; ++i) {
      ASSERT_TRUE(box.Append(event(i)));
      ASSERT_LE(std::filesystem::file_size(box.path()), 200u) << "after event " << i;
    }
    EXPECT_EQ(box.ReadPending().back(), event(60));
    EXPECT_EQ(box.ReadPending().size(), box.pendingCount());
    EXPECT_TRUE(log.Contains("full ("));
  }
  // A file grown past the cap elsewhere (an older version, a bigger cap) is not read whole.
  std::string text;
  // This makes 26,893 bytes. The last 200 hold events 994 to 1000 whole, 190 bytes with their
  // newlines, and the tail of 993, which must not be taken for a damaged line.
  for (int i = 1; i <= 1000; ++i) text += event(i) + "\n";
  test::WriteFile(folder / "analytics.jsonl", text);
  test::LogCapture log;
  Outbox box(folder.str(), "analytics", nullptr, options);
  std::vector<std::string> kept = box.ReadPending();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.back(), event(1000));
  EXPECT_EQ(kept.front().front(), '{') << "the cut falls between lines";
  EXPECT_LE(std::filesystem::file_size(box.path()), 200u);
  EXPECT_EQ(box.pendingCount(), kept.size());
  EXPECT_TRUE(log.Contains("larger than the 200 bytes kept"));
  EXPECT_FALSE(log.Contains("damaged")) << "the partial first line is not the file's fault";
}

TEST(OutboxTest, ATornLastLineIsDroppedAndLaterEventsStayReadable) {
  test::ScratchFolder folder;
  // Two lines are damaged here: the one in the middle that is not JSON, and the last, cut off
  // before its newline.
  test::WriteFile(folder / "crash.jsonl", "{\"n\":1}\nnot json\n{\"n\":2}\n{\"n\":3,\"te");
  test::LogCapture log;
  Outbox box(folder.str(), "crash");
  EXPECT_EQ(box.pendingCount(), 2u);
  EXPECT_TRUE(log.Contains("dropped 2 damaged line(s)"));
  box.Append(R"({"n":4})");
  // Comparing the whole file shows that the damaged text is gone from disk too, and that event 4
  // begins on a line of its own.
  EXPECT_EQ(test::ReadFile(folder / "crash.jsonl"), "{\"n\":1}\n{\"n\":2}\n{\"n\":4}\n");
}

// A full disk as the write call sees it: `room` more bytes fit, then every write fails.
struct FillingDisk {
  bool full = false;
  size_t room = 0;
  long Write(int fd, const char* data, size_t size) {
    if (!full) return ::write(fd, data, size);
    // What fits is really written and its length returned, as write does on a nearly full disk.
    // Asked for 34 bytes with room for 16, this returns 16; the next call finds no room and fails
    // with ENOSPC.
    size = std::min(size, room);
    if (size == 0) {
      errno = ENOSPC;
      return -1;
    }
    room -= size;
    return ::write(fd, data, size);
  }
};

TEST(OutboxTest, AWriteTheDiskRefusesIsCutBackSoTheNextEventIsKept) {
  const std::string refused = R"({"n":2,"text":"no room for this"})";
  struct Case {
    const char* name;
    size_t bytesThatFit;
  };
  // The refused event has 33 characters, so the rows leave room for 0, 16 and 33 bytes. In the
  // last row a complete object reaches the file without its newline, and it still has to go,
  // because Append reports it as not written.
  for (const Case& c : {Case{"nothing fits", 0}, Case{"half the line fits", refused.size() / 2},
                        Case{"all but the newline fits", refused.size()}}) {
    SCOPED_TRACE(c.name);
    test::ScratchFolder folder;
    test::LogCapture log;
    FillingDisk disk;
    OutboxOptions options;
    // The function refers to disk, so changing its fields below changes what the box's next write
    // meets. The disk is declared before the box in order to outlive it.
    options.write = [&disk](int fd, const char* data, size_t size) { return disk.Write(fd, data, size); };
    Outbox box(folder.str(), "crash", nullptr, options);
    ASSERT_TRUE(box.Append(R"({"n":1})"));
    disk.full = true;
    disk.room = c.bytesThatFit;
    EXPECT_FALSE(box.Append(refused));
    EXPECT_TRUE(log.Contains("cannot write"));
    disk.full = false;
    EXPECT_TRUE(box.Append(R"({"n":3})"));

    EXPECT_EQ(test::ReadFile(box.path()), "{\"n\":1}\n{\"n\":3}\n");
    EXPECT_EQ(box.pendingCount(), 2u);
    Outbox again(folder.str(), "crash");
    EXPECT_EQ(again.ReadPending(), (std::vector<std::string>{R"({"n":1})", R"({"n":3})"}));
  }
}

TEST(OutboxTest, ATornLineTheStartCouldNotRemoveStillLeavesTheNextEventWhole) {
  test::ScratchFolder folder;
  test::WriteFile(folder / "crash.jsonl", "{\"n\":1}\n{\"n\":2,\"te");
  test::LogCapture log;
  // Full from the start with no room at all, so the box meets the failure while it is being
  // opened.
  FillingDisk disk{.full = true};
  OutboxOptions options;
  options.write = [&disk](int fd, const char* data, size_t size) { return disk.Write(fd, data, size); };
  Outbox box(folder.str(), "crash", nullptr, options);
  ASSERT_TRUE(log.Contains("cannot rewrite")) << "the repair at start needs room the disk does not have";
  disk.full = false;
  // A torn line may still end the file at this point. An event written straight behind it would
  // join it in one unreadable line and be lost at the next open.
  EXPECT_TRUE(box.Append(R"({"n":3})"));
  Outbox again(folder.str(), "crash");
  EXPECT_EQ(again.ReadPending(), (std::vector<std::string>{R"({"n":1})", R"({"n":3})"}));
}

// The same through the kernel: a file-size limit stops a write part-way as a full disk does
// (and needs no privileges, unlike a tiny file system).
class FileSizeLimit {
 public:
  // The limit holds for the whole process, so keep the object's scope short; the destructor puts
  // back both the limit and the signal handler.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &_saved);
    _oldHandler = ::signal(SIGXFSZ, SIG_IGN);  // else the kernel ends the process
    rlimit limited = _saved;
    // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
    // limit again without privileges.
    limited.rlim_cur = bytes;
    _ok = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &_saved);
    ::signal(SIGXFSZ, _oldHandler);
  }
  bool ok() const { return _ok; }

 private:
  rlimit _saved{};
  void (*_oldHandler)(int) = nullptr;
  bool _ok = false;
};

TEST(OutboxTest, AnEventTheFileSystemRefusesLeavesNoFragmentForTheNextOne) {
  test::ScratchFolder folder;
  Outbox box(folder.str(), "crash");
  ASSERT_TRUE(box.Append(R"({"n":1})"));
  {
    // The file holds 8 bytes, so the limit is 13 and only the first 5 bytes of the next event can
    // get in.
    FileSizeLimit limit(std::filesystem::file_size(box.path()) + 5);
    ASSERT_TRUE(limit.ok());
    EXPECT_FALSE(box.Append(R"({"n":2,"text":"longer than the room left"})"));
  }
  EXPECT_TRUE(box.Append(R"({"n":3})"));
  Outbox again(folder.str(), "crash");
  EXPECT_EQ(again.ReadPending(), (std::vector<std::string>{R"({"n":1})", R"({"n":3})"}));
}

// A real full disk: a tiny tmpfs, filled until it refuses an event, then given room again.
TEST(OutboxTest, OnAFullFileSystemEveryEventReportedAsWrittenIsKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a tiny file system needs root; the file-size limit test covers the rest";
  test::ScratchFolder folder;
  std::filesystem::path mountPoint = folder / "disk";
  std::filesystem::create_directories(mountPoint);
  if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=16k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  // Declared after the scratch folder and so destroyed before it, which detaches the tmpfs before
  // the folder's own destructor runs. It also covers the early exits of the assertions below.
  struct Unmount {
    std::string at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{mountPoint.string()};
  // Takes 4 KiB of the 16 KiB, to be deleted once the disk is full so that there is room again.
  test::WriteFile(mountPoint / "ballast", std::string(4096, 'x'));

  test::LogCapture log;
  std::vector<std::string> written;
  {
    Outbox box(mountPoint.string(), "crash");
    for (int n = 0; n < 10000; ++n) {
      // Lines are 54 to 56 bytes long here, newline included. With 4096-byte pages no page ends on
      // a line's end, so space runs out in the middle of an event.
      std::string event = "{\"n\":" + std::to_string(n) + ",\"pad\":\"" + std::string(37, 'p') + "\"}";
      if (!box.Append(event)) break;
      written.push_back(event);
    }
    ASSERT_GT(written.size(), 10u);
    ASSERT_LT(written.size(), 10000u) << "the file system never filled up";
    std::filesystem::remove(mountPoint / "ballast");
    ASSERT_TRUE(box.Append(R"({"after":"room again"})"));
    written.push_back(R"({"after":"room again"})");
  }
  Outbox again(mountPoint.string(), "crash");
  // The list holds only events whose Append returned true, so equality rules out both a lost event
  // and a leftover of the refused one.
  EXPECT_EQ(again.ReadPending(), written);
  EXPECT_FALSE(log.Contains("damaged"));
}

TEST(OutboxTest, RefusesWhatIsNotOneJsonObjectLine) {
  test::ScratchFolder folder;
  test::LogCapture log;
  Outbox box(folder.str(), "x");
  const std::string tooDeep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // 2 << 20 is 2,097,152, so this is a valid object of just over 2 MiB, refused for its length
  // alone.
  const std::string tooLong = "{\"a\":\"" + std::string(2 << 20, 'x') + "\"}";
  // The object with a line break in it is valid JSON too, but it would take up two lines of a file
  // that is read line by line.
  for (const std::string& bad : {std::string(), std::string("plain text"), std::string("[1,2]"),
                                 std::string("{\"a\":\n1}"), tooDeep, tooLong}) {
    SCOPED_TRACE(bad.substr(0, 20));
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
      // Read anew for each request, so a test can change the answer between two tries.
      res.status = _status;
    });
    _server.Start();
  }

  OutboxOptions Options() {
    OutboxOptions o;
    o.endpoint = _server.Url("/events");
    o.headers = {{"Authorization", "Bearer t0ken"}};
    // The tests count on these numbers: two events fill a batch, and the first delay is 2 seconds.
    o.batchSize = 2;
    o.firstRetrySeconds = 2;
    return o;
  }

  // Lets the wait run out, starts the next try and waits for its answer; the delay after it.
  double NextTry(Outbox& box) {
    // Passing the whole remaining wait as dt makes the next try due at once. The polling below
    // does not update the box, so the delay returned is the full new one and can be compared
    // exactly.
    box.Update(box.retryIn());
    EXPECT_TRUE(box.isSending());
    EXPECT_TRUE(PollUntil(_http, [&] { return !box.isSending(); }));
    return box.retryIn();
  }

  // Locks because tests poll this while the server's thread may be adding a request.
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

  // Event 4 went out together with 3, so four events took two requests, and the batch already in
  // flight was not changed by the late arrival.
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
  // Updating with 0 takes no time off the new delay, which is why it can be compared with exactly
  // 2.0.
  ASSERT_TRUE(PollUntil(_http, [&] { return Requests() == 1 && !box.isSending(); }, [&] { box.Update(0); }));
  EXPECT_EQ(box.pendingCount(), 1u);
  EXPECT_DOUBLE_EQ(box.retryIn(), 2.0);

  Frame(box, 1.9);
  EXPECT_EQ(Requests(), 1u) << "no second try before the delay has passed";
  ASSERT_TRUE(PollUntil(_http, [&] { return Requests() == 2 && !box.isSending(); }, [&] { box.Update(0.1); }));
  // The polling above advances in steps of 0.1, and one of them may already have come off the new
  // delay, hence the tolerance.
  EXPECT_NEAR(box.retryIn(), 4.0, 0.11) << "the delay doubles after the second failure";
  EXPECT_EQ(box.pendingCount(), 1u);

  _status = 204;
  ASSERT_TRUE(PollUntil(_http, [&] { return box.pendingCount() == 0; }, [&] { box.Update(1.0); }));
  EXPECT_EQ(Requests(), 3u);
  // The failures were logged, but the bearer token from the options must not appear there.
  EXPECT_FALSE(log.Contains("t0ken"));

  Outbox reopened(_folder.str(), "analytics");
  EXPECT_EQ(reopened.pendingCount(), 0u);
}

TEST_F(OutboxSendTest, TheRetryDelayStopsAtItsCapAndStartsOverAfterASuccess) {
  test::LogCapture log;
  OutboxOptions options = Options();
  options.maxRetrySeconds = 5;
  Outbox box(_folder.str(), "analytics", &_http, options);
  box.Append(R"({"n":1})");
  _status = 503;
  std::vector<double> delays;
  for (int i = 0; i < 4; ++i) delays.push_back(NextTry(box));
  // Doubling gives 2, 4 and then 8, which the cap cuts to 5; from there the delay stays at 5.
  EXPECT_EQ(delays, (std::vector<double>{2, 4, 5, 5}));

  _status = 200;
  EXPECT_EQ(NextTry(box), 0.0);
  EXPECT_EQ(box.pendingCount(), 0u);
  box.Append(R"({"n":2})");
  _status = 503;
  EXPECT_EQ(NextTry(box), 2.0) << "a delivered batch ends the back-off";
}

// A collector that refuses, as malformed, any batch holding an event marked bad.
TEST_F(OutboxSendTest, ABatchRefusedAsMalformedIsSplitUntilOnlyTheBadEventIsDropped) {
  std::vector<nlohmann::json> delivered;
  _server.server().Post("/strict", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(_mutex);
    auto batch = nlohmann::json::parse(req.body);
    // The whole batch is judged before any of it is stored, so a refused batch leaves nothing in
    // delivered and its good events are not counted twice when they come again.
    for (const auto& e : batch)
      if (e.value("bad", false)) {
        res.status = 400;
        return;
      }
    for (auto& e : batch) delivered.push_back(e);
    res.status = 200;
  });
  test::LogCapture log;
  OutboxOptions options = Options();
  options.endpoint = _server.Url("/strict");
  options.batchSize = 4;
  options.stampEventIds = true;
  Outbox box(_folder.str(), "analytics", &_http, options);
  // Event 3 falls into the first batch of four, so 1, 2 and 4 are refused along with it at first
  // and still have to arrive.
  for (int n = 1; n <= 7; ++n) box.Append(n == 3 ? R"({"n":3,"bad":true})" : "{\"n\":" + std::to_string(n) + "}");
  ASSERT_TRUE(PollUntil(_http, [&] { return box.pendingCount() == 0; }, [&] { box.Update(0.016); }));

  std::vector<int> got;
  std::set<std::string> ids;
  for (const auto& e : delivered) {
    got.push_back(e["n"]);
    ids.insert(e["eventId"].get<std::string>());
  }
  EXPECT_EQ(got, (std::vector<int>{1, 2, 4, 5, 6, 7})) << "each good event once, in order";
  EXPECT_EQ(ids.size(), got.size()) << "every event has its own id";
  EXPECT_EQ(box.droppedMalformedCount(), 1u);
  EXPECT_TRUE(log.Contains("dropped an event the server refused as malformed (HTTP 400); 1 dropped"));
  EXPECT_EQ(box.retryIn(), 0.0) << "splitting a refused batch is no reason to back off";
}

TEST_F(OutboxSendTest, RefusalsThatMayPassLaterKeepEveryEventAndItsId) {
  test::LogCapture log;
  OutboxOptions options = Options();
  options.stampEventIds = true;
  Outbox box(_folder.str(), "analytics", &_http, options);
  box.Append(R"({"n":1})");
  // An event that brings its own id keeps it; stamping is for those without one, such as the
  // first.
  box.Append(R"({"n":2,"eventId":"given-by-caller"})");
  // The 4xx codes in this list refuse the request, not the events, so none of them may lead to
  // splitting or dropping as a 400 does.
  for (int status : {401, 403, 404, 408, 429, 500, 503}) {
    _status = status;
    NextTry(box);
    EXPECT_EQ(box.pendingCount(), 2u) << "HTTP " << status;
  }
  _status = 200;
  NextTry(box);
  EXPECT_EQ(box.pendingCount(), 0u);
  EXPECT_EQ(box.droppedMalformedCount(), 0u);

  // Every try carried the same ids: what a receiver deduplicates a resent batch by.
  std::set<std::string> firstIds, lastIds;
  // Both events fit in one batch, so the first and the last request carry the same pair and their
  // ids can be compared as sets.
  for (const auto& e : nlohmann::json::parse(_bodies.front())) firstIds.insert(e["eventId"].get<std::string>());
  for (const auto& e : nlohmann::json::parse(_bodies.back())) lastIds.insert(e["eventId"].get<std::string>());
  EXPECT_EQ(firstIds, lastIds);
  EXPECT_EQ(firstIds.count("given-by-caller"), 1u);
}

}  // namespace
}  // namespace engine
