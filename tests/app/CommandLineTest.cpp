/*
 * Checks how the launch options are parsed and how the window's size is chosen, without starting
 * the application. Option lines are written as one string, cut into words by a small helper and
 * handed to the parser, which gives back either the options or a false result with a message. The
 * window cases call the fitting function directly with a usable screen area.
 */
#include <gtest/gtest.h>

#include "CommandLine.h"
#include "WindowFit.h"

namespace app {
namespace {

// Cuts at spaces only, with no quoting, so a value in these tests cannot contain a space. Runs of
// spaces yield no empty words, and an empty line gives an empty list.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    size_t j = line.find(' ', i);
    if (j == std::string::npos) j = line.size();
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

TEST(CommandLine, GoodLines) {
  std::string error;
  auto o = ParseCommandLine(Split("--headless --scene Level_3 --frames 60 --dt 0.02 --seed 42 --content /c"), error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->scene, "Level_3");
  EXPECT_EQ(o->frames, 60);
  EXPECT_FLOAT_EQ(o->dt, 0.02f);
  EXPECT_TRUE(o->hasSeed);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->content, "/c");

  // Zero frames is accepted here, while a negative count is refused in the bad lines below.
  o = ParseCommandLine(Split("--screenshot out.png --size 180x320 --frames 0"), error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->screenshot, "out.png");
  EXPECT_EQ(o->width, 180);
  EXPECT_EQ(o->height, 320);
  EXPECT_TRUE(o->sizeGiven);
  EXPECT_FALSE(o->headless);

  o = ParseCommandLine(Split("--headless --autoplay --levels 30 --report out --store st"), error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->levels, 30);
  EXPECT_EQ(o->report, "out");
  EXPECT_EQ(o->store, "st");

  o = ParseCommandLine({}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->frames, -1) << "a window runs until it is closed";
  EXPECT_EQ(o->width, 720);
  EXPECT_EQ(o->height, 1280);
  EXPECT_FALSE(o->sizeGiven);
}

TEST(CommandLine, BadLinesSayWhatIsWrong) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"--frobnicate", "unknown option: --frobnicate"},
      {"--scene", "missing value after --scene"},
      {"--frames ten", "not a number: ten"},
      {"--frames 12x", "not a number: 12x"},
      {"--frames -5", "--frames must not be negative"},
      {"--dt 0", "--dt must be in (0, 1]"},
      {"--dt 2", "--dt must be in (0, 1]"},
      {"--dt 0.1s", "not a number: 0.1s"},
      {"--size 720", "--size wants WIDTHxHEIGHT"},
      {"--size 0x100", "--size wants WIDTHxHEIGHT"},
      {"--size 100x99999", "--size wants WIDTHxHEIGHT"},
      {"--headless --screenshot a.png", "cannot be combined with --headless"},
      {"--record a --replay b", "exclude each other"},
      {"--report out", "belong to --autoplay"},
      {"--autoplay --levels 0", "--levels must be at least 1"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by an earlier line cannot satisfy the search below.
    std::string error;
    EXPECT_FALSE(ParseCommandLine(Split(c.line), error)) << c.line;
    // The expected text may be just a part of the message.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " -> " << error;
  }
}

// The expected sizes keep 9:16 within 90% of the usable area: a height of 1080 gives 972, and 972
// * 720 / 1280 = 546.75 is cut to 546.
TEST(WindowFit, ThePhoneShapeShrinksToTheScreenButNeverGrows) {
  struct Case {
    engine::Rect usable;
    engine::Vector2Int expected;
  } cases[] = {
      {{0, 0, 1920, 1080}, {546, 972}},   // a landscape monitor: height decides
      {{0, 0, 3840, 2160}, {720, 1280}},  // big enough: the design size
      {{0, 0, 800, 2000}, {720, 1280}},
      {{0, 0, 600, 2000}, {540, 960}},    // narrow: width decides
      {{0, 0, 0, 0}, {720, 1280}},        // unknown screen
  };
  for (const Case& c : cases) {
    engine::Vector2Int got = FitWindow({720, 1280}, c.usable);
    EXPECT_EQ(got.x, c.expected.x) << c.usable.width << "x" << c.usable.height;
    EXPECT_EQ(got.y, c.expected.y) << c.usable.width << "x" << c.usable.height;
  }
}

}  // namespace
}  // namespace app
