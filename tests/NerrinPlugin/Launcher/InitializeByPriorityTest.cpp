/*
 * Checks that InitializeByPriority runs Init in rising order of priority, keeps list order among
 * equals and passes over null entries.
 */
#include <NerrinPlugin/Launcher/IInitializable.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace NerrinPlugin::Launcher;
using ::testing::ElementsAre;

namespace {

struct Manager : IInitializable {
  Manager(std::string name, int priority, std::vector<std::string>& calls)
      : name(std::move(name)), priority(priority), calls(calls) {}
  int Priority() const override { return priority; }
  void Init() override { calls.push_back(name); }
  std::string name;
  int priority;
  // Shared by all managers of a test, so the vector shows the order across them and must outlive
  // them.
  std::vector<std::string>& calls;
};

}  // namespace

TEST(InitializeByPriority, RunsLowestFirstAndKeepsSceneOrderForTies) {
  std::vector<std::string> calls;
  Manager xpromo("xpromo", 50, calls), ads("ads", 30, calls), logging("logging", 0, calls),
      analyticsA("analyticsA", 10, calls), analyticsB("analyticsB", 10, calls);
  // analyticsB stands before analyticsA here, and both have priority 10. The result must keep B
  // first, which sorting by name would not do.
  std::vector<IInitializable*> inScene = {&xpromo, &analyticsB, &ads, nullptr, &logging, &analyticsA};
  InitializeByPriority(inScene);
  EXPECT_THAT(calls, ElementsAre("logging", "analyticsB", "analyticsA", "ads", "xpromo"));
}
