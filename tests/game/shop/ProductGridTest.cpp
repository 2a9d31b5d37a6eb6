/*
 * Checks how products are spread over scroll pages, how a released drag settles on a page, and how
 * the random draw looks frame by frame. The scene tests write a small shop, load it, switch to the
 * hat tab and then look up live components by type or path. Paging counts cells and dots, Snapping
 * drives the scroll handlers by hand, and DrawAnimation rebuilds the highlight sequence from what
 * the cells show. The last test uses RandomSelectAnimation directly, without a scene.
 */
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/ScrollRect.h>
#include <game/shop/Page.h>
#include <game/shop/PagePoint.h>
#include <game/shop/PagePointList.h>
#include <game/shop/ProductCell.h>
#include <game/shop/ProductsRenderer.h>
#include <game/shop/RandomSelectAnimation.h>
#include <game/shop/ScrollPages.h>
#include <game/shop/Shop.h>
#include <game/shop/ShopCanvas.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ShopKit.h"
#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

using namespace game;
using namespace shoptest;

namespace {

struct PagingCase {
  int hats;
  // In page order, so 25 hats give {12, 12, 1}.
  std::vector<int> cellsPerPage;
  int dots;
};

class Paging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(Paging, TwelveCellsAPageAndOneDotPerPageFromTwoPagesOn) {
  testkit::WorldFixture fx;
  WriteShop(fx, {Hats(GetParam().hats)});
  std::string error;
  ASSERT_TRUE(LoadShop(fx, &error)) << error;
  testkit::Get<ShopCanvas>(fx, "Canvas/Controller")->OpenTabWithHat();
  auto* renderer = engine::FindObjectOfType<ProductsRenderer>();
  std::vector<int> cells;
  for (const auto& page : renderer->Pages()) cells.push_back(static_cast<int>(page->cells().size()));
  EXPECT_EQ(cells, GetParam().cellsPerPage);
  auto* dots = engine::FindObjectOfType<PagePointList>();
  // Fatal on a mismatch. A single page has no dots at all, which is why the first dot is only
  // looked at when the list is not empty.
  ASSERT_EQ(static_cast<int>(dots->points().size()), GetParam().dots);
  if (!dots->points().empty()) {
    EXPECT_TRUE(dots->points()[0]->selected());
  }
  // The pages of the monster tab before are gone after the frame.
  fx.Tick();
  EXPECT_EQ(testkit::Find(fx, "Canvas/Viewport/Content")->transform()->childCount(),
            static_cast<int>(GetParam().cellsPerPage.size()));
}

// The counts sit on both sides of a full page: 12 hats still fit one page without dots, while a
// 13th opens a second page and brings 2 dots.
INSTANTIATE_TEST_SUITE_P(Shop, Paging,
                         ::testing::Values(PagingCase{1, {1}, 0}, PagingCase{12, {12}, 0}, PagingCase{13, {12, 1}, 2},
                                           PagingCase{24, {12, 12}, 2}, PagingCase{25, {12, 12, 1}, 3}),
                         [](const auto& info) { return std::to_string(info.param.hats) + "Hats"; });

// Three pages of hats in the scroll view; dragging is played by moving the content and
// calling the drag handlers as the scroll view does.
class Snapping : public ::testing::Test {
 protected:
  // 30 hats make pages of 12, 12 and 6, so the valid page indexes are 0 to 2.
  void SetUp() override {
    WriteShop(fx, {Hats(30)});
    std::string error;
    ASSERT_TRUE(LoadShop(fx, &error)) << error;
    testkit::Get<ShopCanvas>(fx, "Canvas/Controller")->OpenTabWithHat();
    // Without this frame the content would still hold the monster tab's pages next to the hat
    // pages.
    fx.Tick();
    pages = engine::FindObjectOfType<ScrollPages>();
    scroll = engine::FindObjectOfType<engine::ScrollRect>();
    content = testkit::Get<engine::RectTransform>(fx, "Canvas/Viewport/Content");
    dots = engine::FindObjectOfType<PagePointList>();
    _scrolled = pages->Scrolled.Connect([this](int page) { scrolled.push_back(page); });
  }
  /// Drags from `page` by `pages` (negative: back towards the first page) and lets it settle.
  int Drag(int page, float by) {
    pages->ForcePageScroll(page);
    fx.RunFor(3);
    // Three pages leave two page widths to scroll, so one page is 0.5 of the normalized range.
    // Drag(1, 0.15) moves from 0.5 to 0.575.
    scroll->SetHorizontalNormalizedPosition(0.5f * static_cast<float>(page));
    pages->OnDragBegan();
    scroll->SetHorizontalNormalizedPosition(0.5f * (static_cast<float>(page) + by));
    pages->OnDragEnded();
    fx.RunFor(3);
    return pages->CurrentPage();
  }

  testkit::WorldFixture fx;
  ScrollPages* pages = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  PagePointList* dots = nullptr;
  std::vector<int> scrolled;

 private:
  // Declared last and so destroyed first, before the vector its handler writes to and before the
  // world.
  engine::Connection _scrolled;
};

TEST_F(Snapping, ATenthOfAPageTurnsItAndLessSpringsBack) {
  struct Case {
    float by;
    int page;
  };
  // The cases start from the middle page, so both directions have a neighbour to turn to. The 0.05
  // and 0.15 drags lie on either side of the tenth of a page that decides.
  for (const Case c : {Case{-0.05f, 1}, Case{-0.15f, 0}, Case{0.05f, 1}, Case{0.15f, 2}, Case{0.95f, 2}, Case{-0.95f, 0}}) {
    EXPECT_EQ(Drag(1, c.by), c.page) << "drag by " << c.by;
    EXPECT_NEAR(content->anchoredPosition().x, -640.0f * static_cast<float>(c.page), 0.5f) << "drag by " << c.by;
    EXPECT_EQ(dots->currentPage(), c.page);
    EXPECT_TRUE(dots->points()[c.page]->selected());
  }
}

TEST_F(Snapping, AForcedScrollGlidesToThePageAndAPageBeyondTheLastIsIgnored) {
  pages->ForcePageScroll(2);
  // The target page is announced inside the call, before a frame has run.
  EXPECT_EQ(scrolled, std::vector<int>{2});
  fx.Tick();
  // After one frame the content must be strictly between page 0 at x 0 and page 2 at x -1280,
  // which is 2 times 640. A jump would fail here.
  const float x = content->anchoredPosition().x;
  EXPECT_LT(x, 0);
  EXPECT_GT(x, -1280);
  fx.RunFor(3);
  EXPECT_NEAR(content->anchoredPosition().x, -1280, 0.5f);
  pages->ForcePageScroll(3);
  EXPECT_EQ(scrolled, std::vector<int>{2});
  pages->OpenFirstPage();
  // No frame runs in between, so opening the first page sets the position at once instead of
  // gliding.
  EXPECT_EQ(content->anchoredPosition().x, 0);
}

TEST(SinglePage, NeverMovesAndAnnouncesNoScroll) {
  testkit::WorldFixture fx;
  WriteShop(fx, {Hats(5)});
  std::string error;
  ASSERT_TRUE(LoadShop(fx, &error)) << error;
  testkit::Get<ShopCanvas>(fx, "Canvas/Controller")->OpenTabWithHat();
  fx.Tick();
  auto* pages = engine::FindObjectOfType<ScrollPages>();
  int scrolled = 0;
  engine::Connection c = pages->Scrolled.Connect([&](int) { ++scrolled; });
  pages->OnDragBegan();
  pages->OnDragEnded();
  // Page 0 exists, yet asking for it must stay silent when it is the only page.
  pages->ForcePageScroll(0);
  fx.RunFor(1);
  EXPECT_EQ(scrolled, 0);
  EXPECT_EQ(testkit::Get<engine::RectTransform>(fx, "Canvas/Viewport/Content")->anchoredPosition().x, 0);
}

// The random draw as the frames show it: which cell is highlighted, run by run.
class DrawAnimation : public ::testing::TestWithParam<int> {};

TEST_P(DrawAnimation, HopsNeverRepeatACellNorStartOnTheWonOneThenFlashesItThreeTimes) {
  testkit::WorldFixture fx;
  const int candidates = GetParam();
  // One hat more than the candidates, because the first hat is already owned and cannot be drawn.
  ShopContent c{Hats(candidates + 1)};
  WriteShop(fx, c);
  StoreMoney(1000);
  std::string error;
  ASSERT_TRUE(LoadShop(fx, &error)) << error;
  testkit::Get<ShopCanvas>(fx, "Canvas/Controller")->OpenTabWithHat();
  auto* shop = engine::FindObjectOfType<Shop>();
  std::vector<ProductCell*> cells;
  for (const auto& ref : shop->currentTabProductCells()) cells.push_back(ref.get());
  bool ended = false;
  engine::Connection done = shop->RandomHatAnimationEnded.Connect([&](const std::string&) { ended = true; });
  shop->TryBuyRandomHat();
  std::vector<int> runs;  // the focused cell per run of frames, -1 for none
  float seconds = 0;
  // The longest draw takes 2.35 s, so the 5 s limit only ends the loop when the end signal fails
  // to come.
  while (!ended && seconds < 5) {
    // At 120 frames a second a hop of 0.15 s covers 18 frames, so none can slip between two
    // samples.
    fx.Tick(1, 1.0f / 120.0f);
    seconds += 1.0f / 120.0f;
    int focused = -1;
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i]->focused()) focused = static_cast<int>(i);
    // Stores a cell only when the highlight changes: frames 2, 2, -1, -1, 2 become the runs 2, -1,
    // 2.
    if (runs.empty() || runs.back() != focused) runs.push_back(focused);
  }
  ASSERT_TRUE(ended);
  // The gaps may go only after the runs are built. Dropped earlier, the three flashes of the won
  // cell would merge into a single run.
  std::erase(runs, -1);
  // Fatal, since back() and end() - 3 below need at least three runs.
  ASSERT_GE(runs.size(), 3u);
  const int won = runs.back();
  EXPECT_TRUE(cells[won]->IsUnlocked());
  // The last three runs are the flashes (with gaps between them, erased above).
  const std::vector<int> hops(runs.begin(), runs.end() - 3);
  EXPECT_EQ(std::vector<int>(runs.end() - 3, runs.end()), std::vector<int>(3, won));
  if (candidates == 1) {
    EXPECT_TRUE(hops.empty());
    // With one candidate there is nothing to hop over, so the whole second belongs to the flashes.
    EXPECT_NEAR(seconds, 1.0f, 0.02f);
  } else {
    // A last hop onto the won cell runs straight into the first flash, so one hop may hide there.
    const int count = static_cast<int>(std::lround((seconds - 1.0f) / 0.15f));
    EXPECT_GE(count, 5);
    EXPECT_LE(count, 9);
    EXPECT_GE(static_cast<int>(hops.size()), count - 1);
    EXPECT_LE(static_cast<int>(hops.size()), count);
    EXPECT_NE(hops.front(), won);
    for (size_t i = 1; i < hops.size(); ++i) EXPECT_NE(hops[i], hops[i - 1]);
    for (int h : hops) EXPECT_GE(h, 1) << "the owned first hat is no candidate";
  }
}

INSTANTIATE_TEST_SUITE_P(Shop, DrawAnimation, ::testing::Values(1, 4),
                         [](const auto& info) { return std::to_string(info.param) + "Candidates"; });

TEST(RandomSelectAnimation, RefusesAnEmptyListAndAWonCellOutsideIt) {
  EXPECT_THROW(RandomSelectAnimation({}, 0.15f, 0), std::invalid_argument);
  // One null reference is enough, as the won index 1 is already past the only valid index 0.
  std::vector<engine::Ref<ProductCell>> one(1);
  EXPECT_THROW(RandomSelectAnimation(one, 0.15f, 1), std::out_of_range);
  // The upper bound is exclusive, so 3 is the only value in the range and comes back although it
  // is also the one to avoid.
  EXPECT_EQ(RandomSelectAnimation::GetRandom(3, 4, 3), 3);
  // The draw is random, so it is repeated; if the excluded value were ignored, 1 would almost
  // surely turn up within 50 tries.
  for (int i = 0; i < 50; ++i) EXPECT_NE(RandomSelectAnimation::GetRandom(0, 2, 1), 1);
}

}  // namespace
