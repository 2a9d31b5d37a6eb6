/*
 * Grows and shrinks a monster through its Increaser and watches the Reincarnator react to the size
 * changes. A change that crosses a threshold moves the stage number at once, but the shape is
 * swapped only after a delay of 0.5 seconds, and further growth in that time starts nothing new.
 * Tests therefore run the clock to either side of the delay and compare the stage, the visible
 * shapes and the event log. Take empties the log and the progress list, so each check sees only
 * what happened since the last call.
 */
#include "MonsterRig.h"

#include <engine/core/Transform.h>

using monstertest::MonsterRig;
using Log = std::vector<std::string>;

TEST(Reincarnator, StartsAtStageOneAndAnnouncesItsShapeBeforeTheFirstFrame) {
  MonsterRig m(0.5f);
  EXPECT_EQ(m.reincarnator->CurrentStage(), 1);
  EXPECT_EQ(m.reincarnator->MaxStage(), 3);
  EXPECT_EQ(m.reincarnator->CurrentShape(), m.shapes[0]);
  EXPECT_EQ(m.reincarnator->GetStageByShape(m.shapes[2]), 3);
  // Stages count from 1, which leaves 0 free to mean that the shape belongs to none.
  EXPECT_EQ(m.reincarnator->GetStageByShape(nullptr), 0);
  m.fx.Tick();
  // The rig subscribes after the scene is loaded, so this entry proves that the event is not spent
  // during loading.
  EXPECT_EQ(m.Take(), (Log{"Reincarnated(Shape1)"}));
}

TEST(Reincarnator, ProgressRunsFromTheStagesThresholdToTheNextOrToTheMaximumSize) {
  struct Case {
    const char* what;
    std::array<float, 3> thresholds;
    float add;  // from 0.5
    int stage;
    float progress;
  } cases[] = {
      {"first stage starts at 0.3", {0.3f, 1, 2}, 0.15f, 1, 0.5f},
      {"middle stage", {0.3f, 1, 2}, 1.0f, 2, 0.5f},
      {"last stage against the maximum", {0.3f, 1, 2}, 2.0f, 3, 0.5f},
      {"last threshold at the maximum", {0.3f, 1, 3}, 2.5f, 3, 1.0f},
  };
  // Progress is (size - threshold) / (next threshold - threshold): 0.65 gives 0.35 / 0.7 = 0.5.
  // The last stage uses the maximum of 3 as its end, so 2.5 gives 0.5 / 1. In the last row
  // threshold and maximum are both 3, a span of zero, and the result must be 1 rather than a
  // division by zero.
  for (const Case& c : cases) {
    MonsterRig m(0.5f, c.thresholds);
    m.increaser->Increase(c.add);
    EXPECT_EQ(m.reincarnator->CurrentStage(), c.stage) << c.what;
    ASSERT_FALSE(m.progress.empty()) << c.what;
    EXPECT_NEAR(m.progress.back(), c.progress, 1e-5f) << c.what;
    EXPECT_NEAR(m.reincarnator->CalculateProgress(), c.progress, 1e-5f) << c.what;
  }
}

TEST(Reincarnator, ABigStepGoesStraightToTheLastStageReachedAndSwapsShapesAfterTheDelay) {
  MonsterRig m(0.5f);
  m.fx.Tick();
  m.Take();
  m.increaser->Increase(2.0f);
  EXPECT_EQ(m.reincarnator->CurrentStage(), 3) << "the stage changes at once";
  EXPECT_TRUE(m.reincarnator->ReincarnationIsActive());
  // Reincarnating comes before ValueChanged because it is raised from inside the reincarnator's
  // own handler, which was subscribed before the rig's.
  EXPECT_EQ(m.Take(), (Log{"Reincarnating", "ValueChanged", "Increased(2.5)"})) << "the reincarnator listens first";

  m.fx.RunFor(0.45f);
  EXPECT_EQ(m.Shown(), "100") << "not before the delay";
  EXPECT_EQ(m.reincarnator->CurrentShape(), m.shapes[0]);
  m.fx.RunFor(0.1f);
  EXPECT_EQ(m.Shown(), "001") << "stage 2's shape is skipped";
  EXPECT_EQ(m.reincarnator->CurrentShape(), m.shapes[2]);
  EXPECT_FALSE(m.reincarnator->ReincarnationIsActive());
  EXPECT_EQ(m.Take(), (Log{"Reincarnated(Shape3)"}));
}

TEST(Reincarnator, GrowthDuringAReincarnationWaitsForTheNextChangeAfterIt) {
  MonsterRig m(0.5f);
  m.increaser->Increase(0.6f);  // 1.1: stage 2
  m.fx.RunFor(0.2f);
  m.increaser->Increase(1.0f);  // 2.1: stage 3 passed while turning into stage 2
  // Only 0.4 seconds have passed since the second growth, less than the delay, so shape 2 showing
  // now means that growth did not restart the wait.
  m.fx.RunFor(0.4f);
  EXPECT_EQ(m.reincarnator->CurrentStage(), 2);
  EXPECT_EQ(m.Shown(), "010");
  int reincarnating = 0;
  for (const auto& e : m.Take()) reincarnating += e == "Reincarnating";
  EXPECT_EQ(reincarnating, 1);

  // The size was already past 2.0; this tiny step only supplies the change that makes the stage be
  // worked out again.
  m.increaser->Increase(0.01f);
  EXPECT_EQ(m.reincarnator->CurrentStage(), 3);
  m.fx.RunFor(0.55f);
  EXPECT_EQ(m.Shown(), "001");
}

TEST(Reincarnator, ShrinkingBelowTheStagesThresholdTurnsBackIntoTheEarlierShape) {
  MonsterRig m(0.5f);
  m.increaser->Increase(1.0f);
  m.fx.RunFor(0.55f);
  ASSERT_EQ(m.Shown(), "010");
  m.increaser->Increase(-0.6f);  // 0.9
  EXPECT_EQ(m.reincarnator->CurrentStage(), 1);
  m.fx.RunFor(0.55f);
  EXPECT_EQ(m.Shown(), "100");
}

TEST(Reincarnator, DisablingAndEnablingTheMonsterKeepsOneSubscriptionAndNeverWedges) {
  MonsterRig m(0.5f);
  // A subscription left behind by a switch-off would show up below as more than one progress entry
  // for a single growth.
  for (int i = 0; i < 2; ++i) {
    m.root->SetActive(false);
    m.root->SetActive(true);
  }
  m.Take();
  m.increaser->Increase(0.1f);
  EXPECT_EQ(m.progress.size(), 1u);

  // Switched off in the middle of a reincarnation: the next change starts over.
  m.increaser->Increase(0.5f);  // 1.1
  m.root->SetActive(false);
  EXPECT_FALSE(m.reincarnator->ReincarnationIsActive());
  m.root->SetActive(true);
  // Longer than the delay, to show that the interrupted swap is dropped and does not resume when
  // the monster is switched on again.
  m.fx.RunFor(0.6f);
  EXPECT_EQ(m.Shown(), "100");
  m.Take();
  m.increaser->Increase(0.01f);
  m.fx.RunFor(0.55f);
  EXPECT_EQ(m.Shown(), "010");
  // ValueChanged now comes first, unlike in a monster that was never switched off: enabling
  // subscribes the reincarnator anew, behind the rig's listener.
  EXPECT_EQ(m.Take(), (Log{"ValueChanged", "Reincarnating", "Increased(1.11)", "Reincarnated(Shape2)"}));
}

TEST(Reincarnator, AnEmptyStageListIsReportedAndLeavesTheMonsterWorking) {
  testkit::WorldFixture fx;
  monstertest::LoadScene(fx, R"({"kind":"scene","objects":[
    {"name":"G","components":[{"type":"Size"},{"type":"Increaser"},{"type":"Reincarnator"}]}]})");
  ASSERT_FALSE(fx.logLines().empty());
  EXPECT_NE(fx.logLines().back().find("_reincarnationStages is empty"), std::string::npos) << fx.logLines().back();
  EXPECT_EQ(fx.logLines().back()[0], 'X') << "reported as an exception";
  monstertest::Get<game::Increaser>(fx, "G")->Increase(0.5f);
  fx.Tick(3);
  // The scene gives no scale, so the size starts at 1 and growth still works without any stages.
  EXPECT_FLOAT_EQ(monstertest::Get<game::Size>(fx, "G")->Value(), 1.5f);
}
