/*
 * Checks the manager that hands each message to its sources, turns platform errors into fatal
 * messages and ends the game after one. Recording sources stand below it, and their flags steer
 * when they throw, when they are ready for a crash and when a send finishes. Quit requests and
 * send callbacks are settled in the frame loop, so the tests tick the world before they look for
 * them.
 */
#include <NerrinPlugin/Logging/ConsoleLoggingSource.h>
#include <NerrinPlugin/Logging/LogSender.h>
#include <NerrinPlugin/Logging/LoggingManager.h>
#include <engine/core/TypeRegistry.h>
#include <engine/platform/Application.h>
#include <engine/platform/Log.h>
#include <gmock/gmock.h>

#include <thread>

#include "LoggingTestKit.h"

namespace logging_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::SizeIs;

using LoggingManagerTest = LoggingTest;

TEST_F(LoggingManagerTest, EveryMessageReachesEverySourceInSceneOrder) {
  auto built = MakeManager(2);
  built.manager->Log(LogSeverity::Warning, "w");
  built.manager->Log(LogSeverity::Message, "m");
  for (RecordingSource* s : built.sources) {
    EXPECT_EQ(s->inits, 1);
    EXPECT_THAT(s->logged, ElementsAre(Pair(LogSeverity::Warning, "w"), Pair(LogSeverity::Message, "m")));
  }
  EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(LoggingManagerTest, ASourceThatThrowsStopsTheFanOutAndTheCallerSeesTheException) {
  auto built = MakeManager(2);
  built.sources[0]->throwOnLog = true;
  // The exception leaves through the first source and ends the loop, so the second is not reached.
  EXPECT_THROW(built.manager->Log(LogSeverity::Message, "m"), std::runtime_error);
  EXPECT_THAT(built.sources[1]->logged, IsEmpty());
  // The guard against feedback is released again: the next platform error still counts.
  built.sources[0]->throwOnLog = false;
  engine::Log::Error("later");
  // The one entry is "later". With the guard still set after the throw, the error would have been
  // dropped and the list would be empty.
  EXPECT_THAT(built.sources[1]->logged, SizeIs(1));
}

TEST_F(LoggingManagerTest, InitRunsOnceAndSkipsInactiveSources) {
  auto* go = engine::GameObject::Create("Logging");
  auto* manager = go->AddComponent<LoggingManager>();
  auto* on = engine::GameObject::Create("On", go->transform())->AddComponent<RecordingSource>();
  auto* off = engine::GameObject::Create("Off", go->transform());
  auto* offSource = off->AddComponent<RecordingSource>();
  // Done before Init(), which is when the manager decides which sources it will serve.
  off->SetActive(false);
  manager->Init();
  // If this repeated the work, the active source would count two inits.
  manager->Init();
  EXPECT_EQ(on->inits, 1);
  EXPECT_EQ(offSource->inits, 0);
  EXPECT_THAT(manager->sources(), SizeIs(1));
}

TEST_F(LoggingManagerTest, PlatformErrorsAndExceptionsBecomeFatalMessagesAndOtherKindsAreIgnored) {
  struct Case {
    engine::LogType type;
    const char* text;
    const char* stack;
    const char* expected;  // null: ignored
  };
  const Case cases[] = {
      {engine::LogType::Message, "plain", "", nullptr},
      {engine::LogType::Warning, "careful", "", nullptr},
      {engine::LogType::Assert, "assert", "", nullptr},
      {engine::LogType::Error, "boom", "", "boom; stack trace: "},
      {engine::LogType::Exception, "bad cast", "at Shop::Buy", "bad cast; stack trace: at Shop::Buy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fx.Restart();  // a fresh world and quit state per case
    engine::Application::ResetQuit();
    auto built = MakeManager(1);
    engine::Log::Write(c.type, c.text, c.stack);
    // The quit request is made by the frame loop, so it cannot be seen right after the write.
    fx.Tick();
    if (!c.expected) {
      EXPECT_THAT(built.sources[0]->logged, IsEmpty());
      EXPECT_FALSE(engine::Application::quitRequested());
    } else {
      EXPECT_THAT(built.sources[0]->logged, ElementsAre(Pair(LogSeverity::Fatal, c.expected)));
      EXPECT_TRUE(engine::Application::quitRequested());
      EXPECT_EQ(engine::Application::exitCode(), -1);
    }
  }
}

// The console writes fatal messages as platform errors; they must not come back in.
TEST_F(LoggingManagerTest, TheConsolesOwnFatalOutputDoesNotComeBackAsANewMessage) {
  auto* go = engine::GameObject::Create("Logging");
  auto* manager = go->AddComponent<LoggingManager>();
  // Placed before the recorder, so its platform error is raised while the manager is still handing
  // the message on.
  engine::GameObject::Create("Console", go->transform())->AddComponent<NerrinPlugin::Logging::ConsoleLoggingSource>();
  auto* recorder = engine::GameObject::Create("Recorder", go->transform())->AddComponent<RecordingSource>();
  manager->Init();

  engine::Log::Error("from the platform");
  manager->Log(LogSeverity::Fatal, "from code");
  // Two messages in, two entries out. Without the guard, each "FATAL ERROR: " line would enter as
  // a new fatal message, which the console would write out again, and so on without end.
  EXPECT_THAT(recorder->logged, ElementsAre(Pair(LogSeverity::Fatal, "from the platform; stack trace: "),
                                            Pair(LogSeverity::Fatal, "from code")));
  EXPECT_THAT(LinesWith("FATAL ERROR: "), ElementsAre("E: FATAL ERROR: from the platform; stack trace: ",
                                                      "E: FATAL ERROR: from code"));
}

TEST_F(LoggingManagerTest, AFatalMessageQuitsWithMinusOneOnlyOnceEverySourceIsCrashReady) {
  auto built = MakeManager(2);
  // One source that is not ready is enough to hold the quit back, even though the other is.
  built.sources[1]->crashReady = false;
  built.manager->Log(LogSeverity::Fatal, "end");
  fx.Tick(5);
  EXPECT_FALSE(engine::Application::quitRequested());
  // Changing the flag is all it takes: nothing notifies the manager, which asks again in the next
  // frame.
  built.sources[1]->crashReady = true;
  fx.Tick();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Application::exitCode(), -1);
}

TEST_F(LoggingManagerTest, TheBareManagerHasNoSourcesAndQuitsAtTheFirstCheckAfterAFatalMessage) {
  // No manager was built in this test, so Instance() has to supply one itself.
  LoggingManager* bare = LoggingManager::Instance();
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->gameObject()->name(), "LoggingManager");
  EXPECT_THAT(bare->sources(), IsEmpty());
  bare->Log(LogSeverity::Fatal, "early");
  // With no sources there is nothing to wait for, so the first frame already quits.
  fx.Tick();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Application::exitCode(), -1);
}

TEST_F(LoggingManagerTest, AnErrorLoggedOnAWorkerIsHandledOnTheMainThreadInTheNextFrame) {
  auto built = MakeManager(1);
  std::thread worker([] { engine::Log::Error("from a worker"); });
  // Joining first makes sure the error has been logged before the checks, and leaves the source's
  // list to the main thread alone.
  worker.join();
  // Still empty after the worker has ended, which rules out handling on the worker's own thread.
  EXPECT_THAT(built.sources[0]->logged, IsEmpty());
  fx.Tick();
  EXPECT_THAT(built.sources[0]->logged, ElementsAre(Pair(LogSeverity::Fatal, "from a worker; stack trace: ")));
}

TEST_F(LoggingManagerTest, SendLogsCallsBackOnceFromTheFrameLoopAfterEverySourceFinished) {
  struct Case {
    const char* name;
    int sources;
    bool atOnce;
  };
  for (const Case& c : {Case{"sources that finish at once", 2, true}, Case{"no sources", 0, true},
                        Case{"a source that finishes later", 2, false}}) {
    SCOPED_TRACE(c.name);
    fx.Restart();
    auto built = MakeManager(c.sources);
    for (RecordingSource* s : built.sources) s->finishSendAtOnce = c.atOnce;
    int calls = 0;
    built.manager->SendLogs([&] { ++calls; });
    EXPECT_EQ(calls, 0) << "never inside the call";
    // For the source that finishes later, these frames must pass without a callback. For the
    // others, the callback falls due here.
    fx.Tick(3);
    if (!c.atOnce) {
      EXPECT_EQ(calls, 0);
      for (RecordingSource* s : built.sources) s->FinishSends();
      fx.Tick();
    }
    // Further frames would reveal a second call: the total has to stay at 1.
    fx.Tick(3);
    EXPECT_EQ(calls, 1);
    for (RecordingSource* s : built.sources) EXPECT_EQ(s->sends, 1);
  }
}

// A component rather than a plain object, because the sender reaches its targets through a
// component and a method name.
class SendProbe : public engine::Component {
  ENGINE_TYPE(SendProbe)

 public:
  void Done() { ++done; }
  int done = 0;
};

TEST_F(LoggingManagerTest, LogSenderRaisesItsBoundActionsWhenTheLogsAreSent) {
  auto built = MakeManager(1);
  built.sources[0]->finishSendAtOnce = false;
  auto* go = engine::GameObject::Create("Button");
  auto* sender = go->AddComponent<NerrinPlugin::Logging::LogSender>();
  auto* probe = go->AddComponent<SendProbe>();
  // The method is named by text, so renaming Done() means changing this string and the
  // registration at the end too.
  sender->onSendingComplete().Add(probe, "Done");

  // Starts the send through the type registry, as a binding would, instead of calling Send()
  // directly.
  EXPECT_TRUE(engine::TypeRegistry::Invoke(sender, sender->typeInfo(), "Send")) << "bindable by name";
  fx.Tick(2);
  // The source is still holding its callback, so the sender must not have raised its actions yet.
  EXPECT_EQ(probe->done, 0);
  built.sources[0]->FinishSends();
  fx.Tick(2);
  EXPECT_EQ(probe->done, 1);
}

}  // namespace
}  // namespace logging_test

using logging_test::SendProbe;
// The macros are given the bare class name, which the using declaration above makes visible
// outside the namespace. Done is registered as well because the test binds it by name.
ENGINE_REGISTER_COMPONENT(SendProbe)
ENGINE_REGISTER_METHOD(SendProbe, Done)
