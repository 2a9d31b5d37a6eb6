// Recording a run and replaying it: the same actions on the same seed and store must
// reach the same state hash in every frame.
#include <engine/platform/Application.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/autoplay/RunRecording.h>
#include <gtest/gtest.h>

#include <fstream>

#include "E2eKit.h"

namespace {

using game::RunRecording;
using game::TouchAction;

// Plays the given number of levels in a world of its own and returns the actions and the state
// hash of the frames played. The tests replay that recording in a second fixture, after this one
// is gone, and compare the hashes frame by frame. The recording is declared first because the run
// writes to it through a pointer and must not outlive it. A maxFrames of 0 does not stop the run
// at once: the two-level test gets over 1800 frames with it.
RunRecording RecordLevels(int levels, int maxFrames = 0) {
  RunRecording recording;
  testkit::WorldFixture fx(true);
  game::Autoplay run(fx.world(), e2e::Options(levels), &recording);
  EXPECT_TRUE(run.Start());
  run.Run(maxFrames);
  return recording;
}

// The bot goes on to the second level by the win menu's next-level button.
TEST(RecordReplay, AReplayOfTwoLevelsThroughAFileMatchesEveryFrame) {
  const RunRecording recording = RecordLevels(2);
  ASSERT_GT(recording.frames(), 2 * 30 * 30);  // two levels of more than half a minute each

  testkit::TempDir dir;
  const std::string file = dir.str() + "/run.json";
  std::string error;
  ASSERT_TRUE(recording.Save(file, &error)) << error;
  RunRecording loaded;
  ASSERT_TRUE(RunRecording::Load(file, loaded, &error)) << error;
  EXPECT_EQ(loaded.hashes, recording.hashes);
  // The sizes must agree before the loop, which indexes both lists with the same i.
  ASSERT_EQ(loaded.actions.size(), recording.actions.size());
  for (size_t i = 0; i < loaded.actions.size(); ++i) {
    EXPECT_EQ(loaded.actions[i].frame, recording.actions[i].frame);
    EXPECT_EQ(loaded.actions[i].action.position, recording.actions[i].action.position);
  }

  testkit::WorldFixture fx(true);  // a fresh store, as the recording had
  const game::ReplayResult result = game::Replay(fx.world(), loaded);
  EXPECT_TRUE(result.ok) << result.error;
  // Every recorded frame has to be played; a replay that stopped early without a mismatch would
  // fail here.
  EXPECT_EQ(result.frames, loaded.frames());
}

TEST(RecordReplay, ADifferentDragIsCaughtInTheFrameItWasMade) {
  // One level cut off at 400 frames is enough, as the test needs just one drag after frame 200.
  RunRecording recording = RecordLevels(1, 400);
  // Takes the first move in frame 201 or later, so the frames before it replay unchanged and must
  // still match.
  auto moved = std::find_if(recording.actions.begin(), recording.actions.end(), [](const RunRecording::Step& s) {
    return s.frame > 200 && s.action.kind == TouchAction::Kind::Move;
  });
  ASSERT_NE(moved, recording.actions.end());
  // Only the action is changed; the hashes stay those of the original drag. The replay therefore
  // has to differ from them in the very frame of this move, not some frames later.
  moved->action.position.x += 40;

  testkit::WorldFixture fx(true);
  const game::ReplayResult result = game::Replay(fx.world(), recording);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.firstMismatch, moved->frame);
}

TEST(RecordReplay, FilesThatAreNoRecordingAreRefusedByName) {
  testkit::TempDir dir;
  // The smallest recording that loads: no actions and no hashes are allowed. The longer bad cases
  // below share its fields, so its success shows that those fields are not what gets them refused.
  const std::string good = R"({"version":1,"seed":1,"dt":0.03,"startScene":"Start","levels":1,"actions":[],"hashes":[]})";
  struct Case {
    const char* what;
    std::string text;
  };
  // The first two cases stop at the syntax and the version. The others are whole recordings with a
  // frame length of 0, an action called "jump", and an action in frame 2 listed after one in frame
  // 5.
  const Case cases[] = {
      {"not JSON", "{"},
      {"another version", R"({"version":2})"},
      {"no frame length", R"({"version":1,"seed":1,"dt":0,"startScene":"Start","levels":1,"actions":[],"hashes":[]})"},
      {"an unknown action",
       R"({"version":1,"seed":1,"dt":0.03,"startScene":"Start","levels":1,"actions":[[0,"jump",0,1,1]],"hashes":["1"]})"},
      {"actions out of order",
       R"({"version":1,"seed":1,"dt":0.03,"startScene":"Start","levels":1,"actions":[[5,"press",0,1,1],[2,"release",0,1,1]],"hashes":["1"]})"},
  };
  for (const Case& c : cases) {
    const std::string file = dir.str() + "/bad.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file. Each case overwrites the one before.
    std::ofstream(file) << c.text;
    RunRecording r;
    std::string error;
    EXPECT_FALSE(RunRecording::Load(file, r, &error)) << c.what;
    // The message must contain the full path, so that a user can tell which file was refused.
    EXPECT_NE(error.find(file), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  RunRecording r;
  EXPECT_FALSE(RunRecording::Load(dir.str() + "/missing.json", r, &error));
  std::ofstream(dir.str() + "/good.json") << good;
  EXPECT_TRUE(RunRecording::Load(dir.str() + "/good.json", r, &error)) << error;
}

/// The app's entry points make their own World on a temporary store; the player's store
/// (here a temporary one too) is left as it was.
class AppEntryPoints : public ::testing::Test {
 protected:
  // The data path is set before Reload, so the store is read from the temporary folder. The marker
  // value is saved to disk so that TearDown can tell whether a run replaced or wiped this store.
  void SetUp() override {
    engine::Application::SetContentPath(GLORM_CONTENT_DIR);
    engine::Application::SetPersistentDataPath(_player.str());
    engine::PlayerPrefs::Reload();
    engine::PlayerPrefs::SetString("PlayersOwn", "kept");
    engine::PlayerPrefs::Save();
  }
  // Runs after each test's body: the marker must have survived and no level progress may have been
  // written here. The store is closed before _player, whose folder it lives in, is destroyed.
  void TearDown() override {
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayersOwn"), "kept");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(game::JsonSaveLoad::SavedLevelKey));
    engine::PlayerPrefs::Close();
  }
  testkit::TempDir _player;
};

// The bot leaves each level by the win menu's next-level button, as above.
TEST_F(AppEntryPoints, RunAutoplayPlaysTheCatalogueInOrder) {
  const std::vector<game::LevelReport> reports = game::RunAutoplay(3, e2e::Dt);
  ASSERT_EQ(reports.size(), 3u);
  struct Expected {
    int number;
    const char* scene;
    const char* road;
    const char* endEvent;
  };
  // The bonus level takes a number of its own, so level 3 is the scene Level2. It also ends
  // differently: its road leads straight to FightWon, where the other two start a fight.
  const Expected expected[] = {{1, "Level1", "City1", "FightStarted"},
                               {2, "BonusLevel1", "City2", "FightWon"},
                               {3, "Level2", "Dunes1", "FightStarted"}};
  for (size_t i = 0; i < 3; ++i) {
    const game::LevelReport& r = reports[i];
    EXPECT_EQ(r.levelNumber, expected[i].number);
    EXPECT_EQ(r.scene, expected[i].scene);
    EXPECT_EQ(r.road, expected[i].road);
    EXPECT_TRUE(r.reachedEnd) << r.scene;
    // The event may stand anywhere in the list, since other hub events are recorded around it.
    EXPECT_NE(std::find(r.hubEvents.begin(), r.hubEvents.end(), expected[i].endEvent), r.hubEvents.end()) << r.scene;
    EXPECT_GT(r.distance, 100) << r.scene;
    EXPECT_GE(r.finalStage, 2) << r.scene;
  }
  EXPECT_NE(game::FormatReports(reports).find("level 2 (BonusLevel1, road City2)"), std::string::npos);
}

TEST_F(AppEntryPoints, ARecordedFileReplaysToTheSameState) {
  const std::string file = _player.str() + "/run.json";
  game::AutoplayOptions o = e2e::Options(1);
  // Replay is given nothing but the path, so the seed has to come back from the file.
  o.seed = 77;
  std::string error;
  ASSERT_TRUE(game::Record(file, o, &error)) << error;
  const game::ReplayResult result = game::Replay(file);
  EXPECT_TRUE(result.ok) << result.error;
  // More than 900 frames, so a recording that broke off early does not pass as a match.
  EXPECT_GT(result.frames, 30 * 30);
}

}  // namespace
