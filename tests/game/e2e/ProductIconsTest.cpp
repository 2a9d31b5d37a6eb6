// Every shop product shows its own icon, cut from the committed icon atlas, and that atlas is
// what the products' templates render to today (a monster or hat changed or added without
// running producticons shows up here).
#include <engine/core/Resources.h>
#include <engine/render/Image.h>
#include <engine/render/RenderSystem.h>
#include <engine/ui/Sprite.h>
#include <gtest/gtest.h>
#include <producticons/ProductIcons.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "testkit/OffscreenDevice.h"
#include "testkit/WorldFixture.h"

namespace {

constexpr const char* kRerun = "; run producticons (after contentgen) and commit content/ui/products*";

engine::Image Crop(const engine::Image& atlas, engine::Rect r) {
  const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y), w = static_cast<int>(r.width),
            h = static_cast<int>(r.height);
  engine::Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x0 + x < atlas.width && y0 + y < atlas.height)
        std::copy_n(atlas.At(x0 + x, y0 + y), 4, out.At(x, y));
  return out;
}

float Coverage(const engine::Image& img) {
  int opaque = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) opaque += img.At(x, y)[3] > 128;
  return img.empty() ? 0.0f : static_cast<float>(opaque) / static_cast<float>(img.width * img.height);
}

struct CommittedIcon {
  std::string path;
  engine::Image image;
};

/// Each shipped product's icon as the committed sprite cuts it from the committed atlas.
std::vector<CommittedIcon> CommittedIcons() {
  engine::Image atlas;
  std::string error;
  EXPECT_TRUE(engine::ReadPng(std::string(GLORM_CONTENT_DIR) + "/" + producticons::kAtlasPath + ".png", atlas, &error))
      << error << kRerun;
  std::vector<CommittedIcon> out;
  for (const producticons::ProductToDraw& p : producticons::ShippedProducts()) {
    EXPECT_FALSE(p.iconPath.empty()) << "a product without an icon";
    const engine::Sprite* sprite = p.iconPath.empty() ? nullptr : engine::Resources::LoadAt<engine::Sprite>(p.iconPath);
    EXPECT_NE(sprite, nullptr) << p.iconPath << kRerun;
    out.push_back({p.iconPath, sprite ? Crop(atlas, sprite->rect()) : engine::Image()});
  }
  return out;
}

TEST(ProductIcons, EveryProductShowsAFigureOfItsOwn) {
  testkit::WorldFixture fx(true);
  const std::vector<CommittedIcon> icons = CommittedIcons();
  ASSERT_GE(icons.size(), 40u);
  for (const CommittedIcon& icon : icons) {
    EXPECT_EQ(icon.image.width, producticons::kIconSize) << icon.path;
    // A figure fills a good part of its square, and the square's edge stays clear.
    EXPECT_GT(Coverage(icon.image), 0.08f) << icon.path;
    EXPECT_EQ(icon.image.empty() ? 255 : icon.image.At(0, 0)[3], 0) << icon.path;
  }
  for (size_t a = 0; a < icons.size(); ++a)
    for (size_t b = a + 1; b < icons.size(); ++b)
      EXPECT_GT(engine::CompareImages(icons[a].image, icons[b].image, 32).fractionOver, 0.05f)
          << icons[a].path << " and " << icons[b].path << " look alike";
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST(ProductIcons, TheCommittedAtlasIsWhatTheTemplatesRenderTo) {
  std::string why;
  auto device = testkit::OpenOffscreen(producticons::kIconSize * 2, producticons::kIconSize * 2, &why);
  if (!device) GTEST_SKIP() << why;
  std::vector<producticons::ProductIcon> rendered;
  std::vector<CommittedIcon> committed;
  {
    auto fx = std::make_unique<testkit::WorldFixture>(true);
    committed = CommittedIcons();
    engine::RenderSystem::Get().AttachDevice(device.get());
    rendered = producticons::RenderIcons(*device);
    EXPECT_EQ(fx->errorCount(), 0);
    fx.reset();  // the world before the device it draws on
  }
  ASSERT_EQ(rendered.size(), committed.size()) << kRerun;
  for (size_t i = 0; i < rendered.size(); ++i) {
    ASSERT_EQ(rendered[i].iconPath, committed[i].path) << kRerun;
    const engine::ImageDiff diff = engine::CompareImages(rendered[i].image, committed[i].image, 24);
    EXPECT_LT(diff.fractionOver, 0.01f) << rendered[i].iconPath << " has changed" << kRerun;
  }
}

}  // namespace
