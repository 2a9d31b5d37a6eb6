// A player given an address: the clip streams from a local server; a missing page, a refused
// connection and a destroyed player whose server never answers all end without a hang.
#include <engine/core/GameObject.h>
#include <engine/platform/BackgroundTasks.h>
#include <engine/video/VideoPlayer.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "VideoTestKit.h"
#include "testkit/WorldFixture.h"

using namespace engine;

namespace {

// A real HTTP server runs on its own thread for each test, so the player goes through a true
// socket. The clip is read into memory when the fixture is built, before any request can ask for
// it.
struct VideoOverHttp : ::testing::Test {
  testkit::WorldFixture fx;
  httplib::Server server;
  std::thread thread;
  int port = 0;
  // Atomic because TearDown sets it on the test's thread while the stall handler polls it on one
  // of the server's.
  std::atomic<bool> release{false};
  std::string clip = [] {
    auto bytes = videotest::ReadBytes(videotest::Clip("steps.mp4"));
    return std::string(bytes.begin(), bytes.end());
  }();

  void SetUp() override {
    server.Get("/steps.mp4", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(clip, "video/mp4");  // answers range requests too
    });
    server.Get("/stall.mp4", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the request until TearDown lets it go; the 20 s limit keeps a failed test from
      // blocking the run for good.
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!release && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      res.status = 504;
    });
    // Binding first makes the port known before the thread starts. The wait below lets no test
    // send a request, nor TearDown call stop(), before the server runs.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    // The release has to come before the join: the server's thread can't end while a handler still
    // sleeps in its loop.
    release = true;
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  // Ticks until the player leaves Preparing or 15 s of real time pass, and returns it in whatever
  // state it reached, so the caller checks the state.
  VideoPlayer* Load(const std::string& url) {
    auto* p = GameObject::Create("Screen")->AddComponent<VideoPlayer>();
    p->SetUrl(url);
    p->Play();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (p->state() == VideoState::Preparing && std::chrono::steady_clock::now() < until) {
      videotest::WaitCaughtUp(*p);
      fx.Tick(1, 0.1f);
    }
    return p;
  }
};

TEST_F(VideoOverHttp, PlaysAClipFromAnAddress) {
  VideoPlayer* p = Load(Url("/steps.mp4"));
  ASSERT_TRUE(p->isPlaying()) << p->error();
  // The clip has 10 frames a second and its clock starts at 0 on the tick that ends Load, so five
  // ticks of 0.1 s reach 0.5 s, which is frame 5.
  for (int i = 0; i < 5; ++i) {
    videotest::WaitCaughtUp(*p);
    fx.Tick(1, 0.1f);
  }
  EXPECT_EQ(videotest::FrameIndexShown(*p->texture()), 5);
}

TEST_F(VideoOverHttp, AMissingPageOrARefusedConnectionIsAnError) {
  EXPECT_EQ(Load(Url("/absent.mp4"))->state(), VideoState::Failed);
  // A port bound but never listening: the system refuses the connection.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks the system for a free one, which getsockname then reads back. The socket
  // stays open during the load so that no other process can take the port.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  EXPECT_EQ(Load("http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/steps.mp4")->state(), VideoState::Failed);
  ::close(fd);
}

TEST_F(VideoOverHttp, DestroyingAPlayerWhoseServerNeverAnswersReturnsAtOnce) {
  auto* p = GameObject::Create("Screen")->AddComponent<VideoPlayer>();
  p->SetUrl(Url("/stall.mp4"));
  p->Prepare();
  // A few frames let the request get under way, so that the destruction meets a pending read.
  fx.Tick(3, 0.1f);
  const auto start = std::chrono::steady_clock::now();
  engine::DestroyImmediate(p->gameObject());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "the frame waited";
  // The thread itself leaves its read at once too, not when the server gives up.
  BackgroundTasks::WaitIdle();
  // The 10 s bound lies below the stall handler's 20 s, and release is still false here, so only
  // the player's own cancelling can end the wait in time.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
