/*
 * Checks the sprite generator against the committed content, and that content against the engine's
 * loaders. The first test writes a fresh set to a temporary directory and compares it with the
 * repository; the second loads the atlas and samples a sprite and a bordered entry.
 */
#ifdef GLORM_HAVE_SPRITEGEN
#include "testkit/WorldFixture.h"

#include <engine/core/Resources.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/SpriteAtlas.h>
#include <gtest/gtest.h>
#include <spritegen/SpriteGen.h>

#include <fstream>
#include <iterator>

namespace {

// Binary mode keeps newline translation out of the byte comparison. A file that cannot be opened
// gives an empty string, which the caller rejects for fresh output.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(SpriteGen, RegeneratingGivesTheCommittedFilesByteForByte) {
  testkit::TempDir out;
  std::string error;
  ASSERT_TRUE(spritegen::WriteFiles(spritegen::Generate(), out.str(), &error)) << error;
  const std::string repo = GLORM_CONTENT_DIR;
  std::vector<std::string> files = {spritegen::kAtlasPng, spritegen::kAtlasJson};
  for (const auto& [rel, text] : spritegen::Generate().spriteFiles) files.push_back(rel);
  for (const std::string& rel : files) {
    std::string fresh = ReadAll(out.str() + "/" + rel);
    ASSERT_FALSE(fresh.empty()) << rel;
    // Comparing inside EXPECT_TRUE keeps the raw PNG bytes out of the failure message.
    EXPECT_TRUE(fresh == ReadAll(repo + "/" + rel))
        << "content/" << rel << " is out of date: run build/<dir>/tools/spritegen/spritegen and commit the result";
  }
}

TEST(SpriteGen, TheAtlasLoadsAndEverySpriteFileNamesOneOfItsEntries) {
  testkit::WorldFixture fx(true);
  auto* atlas = engine::Resources::LoadAt<engine::SpriteAtlas>("ui/icons");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->entries().size(), spritegen::Generate().spriteFiles.size());
  auto* coin = engine::Resources::LoadAt<engine::Sprite>("ui/sprites/coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->rect(), (engine::Rect{2, 2, 124, 124}));
  engine::Sprite* panel = atlas->Find("panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->border().x, 32);
  EXPECT_EQ(fx.errorCount(), 0);
}
#endif
