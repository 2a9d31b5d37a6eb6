// The committed content is what the generator makes: regenerating gives the same bytes
// and leaves nothing stale behind.
#include <contentgen/Generate.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "testkit/WorldFixture.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(ContentRegeneration, GivesTheCommittedFilesByteForByte) {
  const fs::path repo = GLORM_CONTENT_DIR;
  // The generated files refer to content others make (sounds, plugin resources): start
  // from a copy of the folder without anything the generator owns.
  testkit::TempDir out;
  fs::copy(repo, out.path(), fs::copy_options::recursive);
  for (const std::string& owned : contentgen::OwnedFolders()) fs::remove_all(out.path() / owned);

  const std::vector<contentgen::GeneratedFile> files = contentgen::GenerateAll(out.str());
  ASSERT_FALSE(files.empty());
  std::set<std::string> written;
  for (const contentgen::GeneratedFile& f : files) {
    written.insert(f.path);
    EXPECT_EQ(ReadFile(out.path() / f.path), f.text) << f.path;
    EXPECT_TRUE(ReadFile(repo / f.path) == f.text)
        << f.path << " differs from the committed file: run contentgen --out content and commit the result";
  }

  for (const std::string& owned : contentgen::OwnedFolders()) {
    ASSERT_TRUE(fs::is_directory(repo / owned)) << owned;
    for (const auto& entry : fs::recursive_directory_iterator(repo / owned)) {
      if (!entry.is_regular_file()) continue;
      const std::string rel = fs::relative(entry.path(), repo).generic_string();
      EXPECT_TRUE(written.count(rel)) << rel << " is no longer generated";
    }
  }
}

}  // namespace
