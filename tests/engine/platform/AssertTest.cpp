/*
 * Checks that a failed assert reports its condition, message and place to the current handler and
 * then yields false, so the caller can fall back. Scoped handlers nest, and leaving a scope brings
 * the previous one back. Without a handler, a debug build dies and a release build logs and
 * carries on.
 */
#include <engine/platform/Assert.h>
#include <engine/platform/Log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(EngineAssert, AnInstalledHandlerGetsTheMessageAndThePlaceAndTheCallerFallsBack) {
  std::vector<AssertFailure> seen;
  std::vector<std::string> messages;
  int built = 0;
  auto message = [&] {
    ++built;
    return "index " + std::to_string(7) + " past the end";
  };
  {
    ScopedAssertHandler handler([&](const AssertFailure& f) {
      seen.push_back(f);
      messages.emplace_back(f.message);
    });
    EXPECT_TRUE(ENGINE_ASSERT(1 + 1 == 2, message()));
    EXPECT_EQ(built, 0) << "the message is built only when the check fails";
    // The assert must stay on the very next line, or the expected line number is wrong.
    const int line = __LINE__ + 1;
    EXPECT_FALSE(ENGINE_ASSERT(7 < 3, message()));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(messages[0], "index 7 past the end");
    EXPECT_STREQ(seen[0].condition, "7 < 3");
    EXPECT_NE(std::string(seen[0].file).find("AssertTest.cpp"), std::string::npos);
    EXPECT_EQ(seen[0].line, line);
    {
      int inner = 0;
      ScopedAssertHandler nested([&](const AssertFailure&) { ++inner; });
      ENGINE_ASSERT(false, "to the inner handler");
      EXPECT_EQ(inner, 1);
    }
    ENGINE_ASSERT(false, "back to the outer one");
    // The count went from 1 to 2, so the nested failure never reached this handler.
    EXPECT_EQ(seen.size(), 2u);
  }
}

TEST(EngineAssertDeathTest, TheDefaultHandlerLogsThePlaceAndStopsADebugBuild) {
  Log::SetConsoleEcho(false);
#ifndef NDEBUG
  EXPECT_DEATH(ENGINE_ASSERT(false, "two worlds"), "AssertTest.cpp:[0-9]+: two worlds");
#else
  std::vector<std::string> lines;
  uint64_t id = Log::AddListener([&](std::string_view m, std::string_view, LogType t) {
    if (t == LogType::Assert) lines.emplace_back(m);
  });
  EXPECT_FALSE(ENGINE_ASSERT(false, "two worlds"));
  // The listener holds a reference to the local vector, so it is removed before that goes away.
  Log::RemoveListener(id);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("AssertTest.cpp:"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(": two worlds"), std::string::npos) << lines[0];
#endif
}
