/*
 * Follows the local log file through its life: rotation when the source is initialised, filtering
 * and redaction of what is written, upload, and silence after a failed write. The file source sits
 * under a manager next to a recorder, so what it reports about itself can be compared exactly.
 * Uploads go to the scripted storage and stay open until a test finishes them. Restarting the
 * world over the same data folder plays the part of the next launch.
 */
#include <NerrinPlugin/Logging/LocalFileLoggingSource.h>
#include <engine/platform/Log.h>
#include <engine/services/Settings.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LoggingTestKit.h"

namespace logging_test {
namespace {

namespace fs = std::filesystem;
using NerrinPlugin::Logging::LocalFileLoggingSource;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Reads in binary so that bytes are compared as they are. A file that cannot be opened gives an
// empty string.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Builds the expected text of one entry: "Message" and "run 1" give "12/18/2026 01:23:45: Message
// - run 1" and a newline.
std::string Line(const char* severity, const char* message) {
  return std::string(FixedStamp) + ": " + severity + " - " + message + "\n";
}

class LocalFileTest : public LoggingTest {
 protected:
  // Made before any manager exists, so its one-time report is not among the outcomes.
  LocalFileTest() { NerrinPlugin::Launcher::NerrinID::Value(); }

  fs::path Logs() const { return fx.data().path() / "Logs"; }

  // The logging module as the template builds it, with a recorder beside the file so
  // the test sees what the file source reports through the manager.
  LocalFileLoggingSource* Build(LogSeverity minimal = LogSeverity::Message) {
    auto* go = engine::GameObject::Create("Logging");
    manager = go->AddComponent<LoggingManager>();
    // Created ahead of the file source, so it comes first in scene order and notes a message
    // before the file source acts on it.
    recorder = engine::GameObject::Create("Recorder", go->transform())->AddComponent<RecordingSource>();
    auto* file = engine::GameObject::Create("LocalFile", go->transform())->AddComponent<LocalFileLoggingSource>();
    file->SetMinimalSeverity(minimal);
    // Comes last because the manager gathers and initialises its sources here; the children and
    // the minimum severity have to be in place.
    manager->Init();
    return file;
  }

  LoggingManager* manager = nullptr;
  RecordingSource* recorder = nullptr;
};

TEST_F(LocalFileTest, ThreeRunsRotateTheCurrentAndPreviousFiles) {
  Build()->Log(LogSeverity::Message, "run 1");
  // The source is still running, so this also shows that a line reaches the disk as soon as it is
  // logged.
  EXPECT_EQ(Read(Logs() / "Current.txt"), Line("Message", "run 1"));
  EXPECT_FALSE(fs::exists(Logs() / "Previous.txt"));

  fx.Restart();
  Build()->Log(LogSeverity::Warning, "run 2");
  EXPECT_EQ(Read(Logs() / "Previous.txt"), Line("Message", "run 1"));
  // Run 2 found no Previous.txt, so the old text was copied there and Current.txt kept growing.
  EXPECT_EQ(Read(Logs() / "Current.txt"), Line("Message", "run 1") + Line("Warning", "run 2"));

  fx.Restart();
  LocalFileLoggingSource* third = Build(LogSeverity::Warning);
  third->Log(LogSeverity::Message, "below the minimum");
  third->Log(LogSeverity::Error, "run 3");
  // Another rotation would leave just run 3 in Previous.txt and lose the two runs before it.
  third->Init();  // a second Init must not rotate again
  EXPECT_EQ(Read(Logs() / "Previous.txt"), Line("Message", "run 1") + Line("Warning", "run 2"));
  // Run 3 found both files, so Current.txt moved on to Previous.txt and started again empty. The
  // message below the minimum left no line.
  EXPECT_EQ(Read(Logs() / "Current.txt"), Line("Error", "run 3"));
  EXPECT_FALSE(LinesWith("M: Local file logging active").empty());
}

// The file is uploaded: it must hold what the console shows, never a secret or a bad byte.
TEST_F(LocalFileTest, TheFileGetsThePlatformLogsRedactionAndWellFormedText) {
  engine::Settings settings(fx.data().path().string());
  settings.Set("product.apiKey", "APIKEY-0042");
  // Captures the settings by value, so the filter does not depend on the local variable. It
  // returns true when the text was changed.
  engine::Log::SetFilter([settings](std::string_view text, std::string& out) {
    out = settings.RedactSecrets(text);
    return out != text;
  });
  // The filter is global to the process; a destructor removes it however the test ends.
  struct ClearOnExit {
    ~ClearOnExit() { engine::Log::SetFilter({}); }
  } clearOnExit;
  Build();
  // The hex escape stops at FF because "n" is not a hex digit. The byte FF cannot occur in UTF-8
  // and comes out as the replacement character, EF BF BD.
  manager->Log(LogSeverity::Warning, "key APIKEY-0042 refused for \xFFname");
  EXPECT_EQ(Read(Logs() / "Current.txt"), Line("Warning", "key [redacted] refused for \xEF\xBF\xBDname"));
}

TEST_F(LocalFileTest, SendLogsUploadsCurrentThenPreviousAndReportsEveryOutcome) {
  const engine::UploadResult done{engine::UploadStatus::Done, {}};
  const engine::UploadResult faulted{engine::UploadStatus::Faulted, "no network"};
  // Carries no message of its own, so the report falls back to the word "cancelled".
  const engine::UploadResult cancelled{engine::UploadStatus::Cancelled, ""};
  struct Case {
    const char* name;
    bool previousExists;
    std::vector<engine::UploadResult> outcomes;
    size_t uploads;
    LogSeverity severity;
    const char* report;
  };
  const Case cases[] = {
      {"both sent", true, {done, done}, 2, LogSeverity::Message, "Logs sent to Firebase successfully."},
      {"no previous file", false, {done}, 1, LogSeverity::Warning, "Previous log file doesn't exist."},
      {"current fails", true, {faulted}, 1, LogSeverity::Error,
       "Failed to send current log to Firebase, exception: no network"},
      {"previous cancelled", true, {done, cancelled}, 2, LogSeverity::Error,
       "Failed to send previous log to Firebase, exception: cancelled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fx.Restart();
    // The cases share one data folder; without this, files left by the previous case would decide
    // which uploads happen.
    fs::remove_all(Logs());
    if (c.previousExists) {
      fs::create_directories(Logs());
      std::ofstream(Logs() / "Current.txt") << "older\n";  // rotated into Previous.txt
    }
    storage.ClearCalls();
    LocalFileLoggingSource* file = Build();
    int calls = 0;
    file->SendLogs([&] { ++calls; });
    for (const engine::UploadResult& outcome : c.outcomes) {
      // The callback has to wait for the last upload, so it may not have run while an outcome is
      // still to come.
      EXPECT_EQ(calls, 0);
      ASSERT_TRUE(storage.FinishNext(outcome));
    }
    EXPECT_EQ(calls, 1);
    // When the current log fails, the count stays at 1: the previous log is not tried after it.
    EXPECT_EQ(storage.Count("PutFile"), c.uploads);
    EXPECT_THAT(recorder->logged, ElementsAre(Pair(c.severity, c.report)));
    EXPECT_FALSE(file->IsCrashReady()) << "only the fatal path makes the file source crash-ready";
  }
  // The calls were cleared at the start of each case, so these belong to the last one. That case
  // has to make two uploads for index 1 to exist.
  const auto& first = storage.calls()[0].args;
  EXPECT_EQ(first[0], "file://" + (Logs() / "Current.txt").string());
  EXPECT_EQ(first[1], "logs/Nerrin_device1/12.18.2026 01:23:45-Current.txt");
  EXPECT_EQ(storage.calls()[1].args[1], "logs/Nerrin_device1/12.18.2026 01:23:45-Previous.txt");
}

TEST_F(LocalFileTest, WithoutACurrentFileNothingIsUploadedAndTheCallbackStillRuns) {
  // Stands outside the manager's hierarchy, so manager->Init() does not reach it and it has no
  // file open.
  auto* file = engine::GameObject::Create("LocalFile")->AddComponent<LocalFileLoggingSource>();
  auto* go = engine::GameObject::Create("Logging");
  manager = go->AddComponent<LoggingManager>();
  recorder = engine::GameObject::Create("Recorder", go->transform())->AddComponent<RecordingSource>();
  manager->Init();
  int calls = 0;
  file->SendLogs([&] { ++calls; });  // never initialised: there is no file
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(storage.Count("PutFile"), 0u);
  EXPECT_THAT(recorder->logged, ElementsAre(Pair(LogSeverity::Warning, "Current log file doesn't exist.")));
}

TEST_F(LocalFileTest, AFatalMessageWithOnlyTheCurrentFileUploadsOnceThenLetsTheGameQuit) {
  LocalFileLoggingSource* file = Build();
  manager->Log(LogSeverity::Fatal, "save corrupt");
  // The upload starts inside Log(), before any frame has passed.
  EXPECT_EQ(storage.Count("PutFile"), 1u);
  // The manager asks its sources as frames go by, and the open upload keeps this one from being
  // ready.
  fx.Tick(5);
  EXPECT_FALSE(file->IsCrashReady());
  EXPECT_FALSE(engine::Application::quitRequested());

  ASSERT_TRUE(storage.FinishNext());
  EXPECT_TRUE(file->IsCrashReady());
  // Being ready does not quit by itself; it takes one more frame for the manager to notice.
  fx.Tick();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Application::exitCode(), -1);
  EXPECT_THAT(recorder->logged, ElementsAre(Pair(LogSeverity::Fatal, "save corrupt"),
                                            Pair(LogSeverity::Warning, "Previous log file doesn't exist.")));
  // The warning is raised after the upload has finished, so it follows the fatal line in the local
  // file.
  EXPECT_EQ(Read(Logs() / "Current.txt"),
            Line("Fatal", "save corrupt") + Line("Warning", "Previous log file doesn't exist."));
}

// A full disk: the first failed write silences the file, and a later fatal message still
// sends what reached the disk before, so the game can end with its logs secured.
TEST_F(LocalFileTest, AfterAWriteFailureTheSourceIsSilentButAFatalMessageStillSendsTheFiles) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
  fs::create_directories(Logs());
  // The device opens like a file but refuses each write for lack of space. The source thus starts
  // normally, and isWriting() turns false only with the first message.
  fs::create_symlink("/dev/full", Logs() / "Current.txt");
  LocalFileLoggingSource* file = Build();
  ASSERT_TRUE(file->isWriting());

  manager->Log(LogSeverity::Message, "lost");
  EXPECT_FALSE(file->isWriting());
  EXPECT_THAT(LinesWith("Local file logging exception: "),
              ElementsAre("E: Local file logging exception: No space left on device"));
  EXPECT_FALSE(engine::Application::quitRequested()) << "the source's own error is not a fatal message";

  manager->Log(LogSeverity::Fatal, "end");
  // Sending does not depend on writing: the source has fallen silent, yet the fatal message still
  // starts an upload.
  ASSERT_EQ(storage.Count("PutFile"), 1u);
  storage.FinishNext();
  fx.Tick();
  EXPECT_TRUE(file->IsCrashReady());
  EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace logging_test
