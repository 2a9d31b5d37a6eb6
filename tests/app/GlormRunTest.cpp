// The built executable, run as the player and CI run it.
#include <engine/render/Image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "RefusingDisplay.h"
#include "testkit/WorldFixture.h"

namespace {

struct Outcome {
  int code = -1;
  std::string output;  // stdout and stderr together
};

// `env` is a list of assignments and "-u NAME" removals for the child's environment.
Outcome Glorm(const std::string& env, const std::string& args) {
  static const testkit::TempDir data;  // keeps the runs out of the user's own data folder
  // env wants its removals before its assignments.
  std::string removals, assignments;
  (env.rfind("-u", 0) == 0 ? removals : assignments) = env;
  std::string cmd = "env -u SDL_VIDEODRIVER " + removals + " GLORM_DATA_DIR='" + data.str() + "' ALSOFT_DRIVERS=null " +
                    assignments + " " GLORM_RUN_PREFIX " '" + GLORM_BINARY_DIR + "/app/glorm' " + args + " 2>&1";
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

const std::string kTestContent = std::string("--content '") + GLORM_APP_TEST_CONTENT + "' ";

TEST(Glorm, HeadlessDemoRunsSixtyFramesAndExitsCleanly) {
  Outcome r = Glorm("", "--headless --scene Demo --frames 60");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("Demo: spawned 1"), std::string::npos) << r.output;
}

TEST(Glorm, ExitCodesOfBadRuns) {
  struct Case {
    const char* env;
    std::string args;
    int code;
    const char* says;
  } cases[] = {
      {"", "--frobnicate", 2, "usage: glorm"},
      {"", "--headless --scene NoSuchScene --frames 1", 2, "NoSuchScene"},
      {"", "--headless --content /no/such/folder", 2, "content folder not found"},
      // No display at all: the window run says so and points at the headless run.
      {"-u DISPLAY -u WAYLAND_DISPLAY", "--frames 1", 3, "--headless"},
  };
  for (const Case& c : cases) {
    Outcome r = Glorm(c.env, c.args);
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST(Glorm, AScreenshotRunWritesThePictureOfTheLastFrame) {
  testkit::TempDir out;
  std::string file = out.str() + "/demo.png";
  Outcome r = Glorm("", kTestContent + "--scene Demo --frames 12 --dt 0.05 --screenshot '" + file + "'");
  ASSERT_EQ(r.code, 0) << r.output;
  // Sky, ground, the blocks (three colours, one batch), and the first ball with its eye, the
  // small meshes of one look merged into one draw; no interface.
  EXPECT_NE(r.output.find("draw calls 4 (world 4, interface 0),"), std::string::npos) << r.output;
  engine::Image img;
  std::string error;
  ASSERT_TRUE(engine::ReadPng(file, img, &error)) << error;
  EXPECT_EQ(img.width, 720);
  EXPECT_EQ(img.height, 1280);
  const uint8_t* top = img.At(360, 0);  // the gradient sky's top colour
  EXPECT_NEAR(top[0], 0.45 * 255, 3);
  EXPECT_NEAR(top[1], 0.7 * 255, 3);
  EXPECT_NEAR(top[2], 0.95 * 255, 3);

  file = out.str() + "/small.png";
  r = Glorm("", kTestContent + "--size 180x320 --screenshot '" + file + "'");
  ASSERT_EQ(r.code, 0) << r.output;
  ASSERT_TRUE(engine::ReadPng(file, img, &error)) << error;
  EXPECT_EQ(img.width, 180);
  EXPECT_EQ(img.height, 320);
}

TEST(Glorm, TheDrawCallCountOfAScreenshotRunIncludesTheInterface) {
  testkit::TempDir out;
  Outcome r = Glorm("", "--scene Level1 --frames 3 --size 180x320 --screenshot '" + out.str() + "/level1.png'");
  ASSERT_EQ(r.code, 0) << r.output;
  int total = -1, world = -1, ui = -1;
  const size_t at = r.output.find("draw calls ");
  ASSERT_NE(at, std::string::npos) << r.output;
  ASSERT_EQ(std::sscanf(r.output.c_str() + at, "draw calls %d (world %d, interface %d)", &total, &world, &ui), 3)
      << r.output;
  EXPECT_GT(world, 0);
  EXPECT_GT(ui, 0) << "the level's start menu and its texts are drawn";
  EXPECT_EQ(total, world + ui);
}

TEST(Glorm, TheWindowLoopRunsOnTheOffscreenDriverWhenAskedFor) {
  // The user's explicit choice of driver counts as a display; the desktop services start.
  Outcome r = Glorm("SDL_VIDEODRIVER=offscreen", kTestContent + "--size 360x640 --frames 5");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("window 360x640 on the 'offscreen' video driver"), std::string::npos) << r.output;
}

TEST(Glorm, TheWindowOpensAtTheFittedSizeWhenTheDisplayRefusesSomeConnections) {
  // An 800x1400 screen: the 720x1280 design at 90% of the screen's height is 708x1260. A
  // refused connection must neither end the launch nor hand the fit the size of a
  // screenless driver. (SDL's X11 start connects twice: once to see the server is there.)
  struct Case {
    std::set<int> refused;
    const char* what;
  } cases[] = {
      {{0, 1}, "the first two connections refused"},
      {{1}, "the second connection refused"},
      {{3}, "the fourth connection refused"},
  };
  for (const Case& c : cases) {
    apptest::RefusingDisplay x(800, 1400, c.refused);
    if (!x.ok()) GTEST_SKIP() << "no X server to test with: " << x.problem();
    Outcome r = Glorm("-u WAYLAND_DISPLAY DISPLAY=" + x.display(), kTestContent + "--frames 5");
    EXPECT_EQ(r.code, 0) << c.what << "\n" << r.output;
    EXPECT_NE(r.output.find("window 708x1260 on the 'x11' video driver"), std::string::npos) << c.what << "\n"
                                                                                                << r.output;
  }
}

}  // namespace
