// The monster's fighter: its id and its size-scaled blows.
#include "BodyRig.h"

#include <regex>

using namespace monstertest;

// Checks that a blow is the base damage times size over the maximum size of 3, cut down to a whole
// number, and that Attack takes that amount from the boss's health. The id is covered from both
// sides: an empty one in the template is logged as an error under the object's name, while
// GenerateId replaces the current one with a random GUID.
TEST(Glorm, BlowsScaleWithTheSizeOverTheMaximumTruncated) {
  BodyRig rig;
  struct Row {
    float size;
    int damage, expected;
  };
  // For example 1.0 / 3 * 10 is 3.33 and gives 3, while 2.9 / 3 * 1 is 0.97 and gives 0, so a weak
  // blow can do no damage at all.
  for (const Row& r : {Row{1.5f, 10, 5}, Row{1.0f, 10, 3}, Row{3.0f, 7, 7}, Row{0.3f, 10, 1}, Row{2.9f, 1, 0}}) {
    rig.size()->ChangeValue(r.size);
    EXPECT_EQ(rig.glorm->AffectDamage(r.damage), r.expected) << r.size << " x " << r.damage;
  }
  // A blow at the boss lands with it: size 1.5 of 3 halves the base damage of 10.
  rig.size()->ChangeValue(1.5f);
  rig.glorm->Attack();
  EXPECT_EQ(rig.boss->Health(), 95);
}

TEST(Glorm, ATemplateWithoutAnIdIsReportedWithTheObjectsName) {
  {
    BodyRig rig({.glormFields = R"("_id":"")"});
    EXPECT_EQ(rig.fx.errorCount(), 1);
    const auto& lines = rig.fx.logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "X: " + rig.glorm->gameObject()->name() + " - Id not generated"),
              lines.end())
        << ::testing::PrintToString(lines);
  }
  BodyRig withId;
  EXPECT_EQ(withId.fx.errorCount(), 0);
  EXPECT_EQ(withId.glorm->id(), "glorm-1");
}

TEST(Glorm, GenerateIdMakesANewGuid) {
  BodyRig rig;
  rig.glorm->GenerateId();
  const std::string first = rig.glorm->id();
  rig.glorm->GenerateId();
  EXPECT_NE(rig.glorm->id(), first);
  // The fixed 4 and the [89ab] digit are the version and variant marks of a random GUID.
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(first, guid)) << first;
}
