/*
 * Starts interface tweens on images, a group and a label, then advances the world's time and reads
 * the properties back. One test follows tweens to their end values; the other destroys the target
 * while its tween is running.
 */
#include "UiTestKit.h"

#include <engine/tween/Tweens.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Text.h>
#include <engine/ui/UITweens.h>

using namespace engine;
using namespace uitest;

TEST(UITweens, FadeFillMoveAndCountReachTheirEndsInTheTweenPhase) {
  ScreenScope pin({720, 1280});
  testkit::WorldFixture fx;
  Canvas* canvas = MakeCanvas();
  UIImage* image = MakeImage("Bar", canvas->transform(), 0, 0, 100, 20);
  image->SetType(ImageType::Filled);
  image->SetFillAmount(0);
  auto* group = image->gameObject()->AddComponent<CanvasGroup>();
  auto* label = MakeBox("Money", canvas->transform(), 0, 100, 200, 50)->gameObject()->AddComponent<Text>();

  // Linear easing makes the halfway check below meaningful: after 0.5 of 1 second the fill is
  // about 0.5.
  UITweens::FillAmount(image, 1, 1).SetEase(Ease::Linear);
  UITweens::Fade(image, 0.25f, 1);
  UITweens::Fade(group, 0, 1);
  UITweens::AnchorPos(image->rectTransform(), {300, 40}, 1);
  UITweens::Counter(label, 0, 250, 1);
  EXPECT_EQ(label->text(), "0");
  fx.RunFor(0.5f);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 0.02f);
  // Brings the total to 1.1 seconds, past the one-second duration of every tween here.
  fx.RunFor(0.6f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  EXPECT_FLOAT_EQ(image->alpha(), 0.25f);
  // The group's fade to 0 leaves the image's own alpha at 0.25, so the two values are stored
  // apart.
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_TRUE(image->rectTransform()->anchoredPosition() == Vector2(300, 40));
  EXPECT_EQ(label->text(), "250");
}

TEST(UITweens, ATweenOfADestroyedElementDiesSilently) {
  ScreenScope pin({720, 1280});
  testkit::WorldFixture fx;
  Canvas* canvas = MakeCanvas();
  UIImage* image = MakeImage("Doomed", canvas->transform(), 0, 0, 100, 20);
  bool completed = false;
  UITweens::Fade(image, 0, 1).OnComplete([&] { completed = true; });
  fx.Tick(5);
  Destroy(image->gameObject());
  // Runs well past the one-second duration, so a surviving tween would have completed by now.
  fx.RunFor(2);
  EXPECT_FALSE(completed);
  EXPECT_EQ(fx.errorCount(), 0);
}
