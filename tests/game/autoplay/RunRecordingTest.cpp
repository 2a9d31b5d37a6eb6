// Run recordings are files anyone can edit or damage: whatever they hold, a load either
// gives a recording that saves and loads again unchanged, or refuses with the file's name.
#include <game/autoplay/RunRecording.h>

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "testkit/WorldFixture.h"

namespace {

using game::RunRecording;
using game::TouchAction;

class RunRecordingTest : public ::testing::Test {
 protected:
  // Each call overwrites the same file. The stream is a temporary that closes at the end of its
  // statement, so the text is on disk before the path is returned and a Load can read it.
  std::string Write(const std::string& text) {
    const std::string file = _dir.str() + "/run.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file;
  }
  testkit::TempDir _dir;
};

TEST_F(RunRecordingTest, ARecordingSavesAndLoadsUnchangedAtTheEdgesOfItsFields) {
  RunRecording r;
  // A double holds whole numbers exactly only up to 2^53, so this seed comes back unchanged only
  // if it is never passed through one.
  r.seed = std::numeric_limits<uint64_t>::max();
  r.dt = std::numeric_limits<float>::max();
  r.startScene = "Start";
  r.levels = std::numeric_limits<int>::max();
  // The frames run from the lowest to the highest allowed, in rising order as a load demands. The
  // positions are hard to write as text: 0.1f has no exact binary form, and 1e-45f is the smallest
  // float above zero, lost if too few digits are written or it is rounded to 0.
  r.actions = {{0, {TouchAction::Kind::Press, std::numeric_limits<int>::min(), {-std::numeric_limits<float>::max(), 0.1f}}},
               {std::numeric_limits<int>::max(), {TouchAction::Kind::Release, 0, {1e-45f, 3.5f}}}};
  // A hash of 0 and one with its top bit set, which would turn negative in a signed 64-bit number.
  r.hashes = {0, 0xfedcba9876543210ull};
  const std::string file = _dir.str() + "/run.json";
  std::string error;
  ASSERT_TRUE(r.Save(file, &error)) << error;
  RunRecording back;
  ASSERT_TRUE(RunRecording::Load(file, back, &error)) << error;
  EXPECT_EQ(back.seed, r.seed);
  // Compared exactly on purpose, as are the positions below: a value that is merely close means
  // the text lost digits.
  EXPECT_EQ(back.dt, r.dt);
  EXPECT_EQ(back.levels, r.levels);
  EXPECT_EQ(back.hashes, r.hashes);
  ASSERT_EQ(back.actions.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(back.actions[i].frame, r.actions[i].frame);
    EXPECT_EQ(back.actions[i].action.kind, r.actions[i].action.kind);
    EXPECT_EQ(back.actions[i].action.finger, r.actions[i].action.finger);
    EXPECT_EQ(back.actions[i].action.position.x, r.actions[i].action.position.x);
    EXPECT_EQ(back.actions[i].action.position.y, r.actions[i].action.position.y);
  }
}

// A valid recording with one member's value replaced.
std::string RecordingWith(const std::string& member, const std::string& value) {
  // The values are raw JSON text, quotes included, so a replacement can have a wrong type as well
  // as a wrong value.
  const std::pair<const char*, const char*> members[] = {
      {"version", "1"}, {"seed", "7"}, {"dt", "0.5"}, {"startScene", "\"Start\""}, {"levels", "1"},
      {"actions", R"([[0, "press", 0, 1, 1]])"}, {"hashes", R"(["00000000000000ff"])"}};
  std::string doc;
  // The first member opens the object and the others bring a comma. With "dt" and "0" this gives
  // {"version": 1, "seed": 7, "dt": 0, and so on; a name that matches no member leaves the whole
  // recording valid.
  for (const auto& [name, text] : members)
    doc += (doc.empty() ? "{\"" : ", \"") + std::string(name) + "\": " + (name == member ? value : text);
  return doc + "}";
}

TEST_F(RunRecordingTest, ADamagedRecordingIsRefusedWithTheFileName) {
  struct Case {
    const char* member;
    const char* value;
  };
  // Many of these would slip through a careless conversion. Frame 4294967296 is 2^32 and becomes 0
  // when cut to 32 bits, 1e300 is infinite as a float, and 1.5 loses its fraction as an integer.
  // The hash of 17 digits needs more than 64 bits, "12zz" starts with valid digits, and "-1" wraps
  // round in the standard library's unsigned parsers. Frames must not go backwards, hence 1
  // followed by 0.
  const Case cases[] = {
      {"version", R"("1")"},
      {"version", "1.5"},
      {"seed", "-1"},
      {"seed", "1.5"},
      {"seed", "1e300"},
      {"dt", "1e300"},
      {"dt", "0"},
      {"levels", "1e300"},
      {"levels", "2.5"},
      {"levels", "-1"},
      {"startScene", "5"},
      {"actions", R"([[4294967296, "press", 0, 1, 1]])"},
      {"actions", R"([[-1, "press", 0, 1, 1]])"},
      {"actions", R"([[0, "press", 1e10, 1, 1]])"},
      {"actions", R"([[0, "press", 0, 1e300, 1]])"},
      {"actions", R"([[0, "press", 0, "1", 1]])"},
      {"actions", R"([[0, "tap", 0, 1, 1]])"},
      {"actions", R"([[1, "press", 0, 1, 1], [0, "release", 0, 1, 1]])"},
      {"actions", R"({"a": [0, "press", 0, 1, 1]})"},
      {"hashes", R"(["-1"])"},
      {"hashes", R"(["12zz"])"},
      {"hashes", R"(["1ffffffffffffffff"])"},
      {"hashes", R"([""])"},
      {"hashes", "[12]"},
      {"hashes", R"("00000000000000ff")"},
  };
  // First the unchanged recording has to load; otherwise every refusal below could come from the
  // template and not from the damaged member.
  ASSERT_TRUE([&] {
    RunRecording r;
    return RunRecording::Load(Write(RecordingWith("", "")), r);
  }());
  for (const Case& c : cases) {
    const std::string doc = RecordingWith(c.member, c.value);
    SCOPED_TRACE(doc);
    const std::string file = Write(doc);
    RunRecording r;
    std::string error;
    EXPECT_FALSE(RunRecording::Load(file, r, &error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
  }
}

}  // namespace
