// The look of the first level, pinned by a reference picture. The tolerance absorbs what
// differs between Mesa versions (edge pixels, rounding) but not a missing monster, road
// or fog, which the second test proves on altered copies of the content.
//
// Regenerate the reference after an intended change of the look:
//   GLORM_UPDATE_GOLDEN=1 build/<dir>/tests/app/test_app --gtest_filter='GoldenImage.*'
// The README's pictures (docs/) are made as its "Screenshots" section says.
#include <engine/render/Image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "testkit/WorldFixture.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRepo = fs::path(GLORM_APP_TEST_CONTENT).parent_path().parent_path().parent_path();
const fs::path kGolden = kRepo / "tests/app/golden/level1_180x320.png";

struct Shot {
  int code = -1;
  std::string output;
  engine::Image image;
};

/// Renders Level1 offscreen from `content` after 90 frames, as the reference was made.
Shot Render(const fs::path& content, const std::string& size, const std::string& file) {
  static const testkit::TempDir data;
  const std::string cmd = "env GLORM_DATA_DIR='" + data.str() + "' ALSOFT_DRIVERS=null '" + GLORM_BINARY_DIR +
                          "/app/glorm' --content '" + content.string() + "' --scene Level1 --frames 90 --size " + size +
                          " --screenshot '" + file + "' 2>&1";
  Shot s;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return s;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) s.output.append(buf.data(), n);
  const int status = pclose(p);
  s.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  engine::ReadPng(file, s.image);
  return s;
}

// Exit code 3: no GL context could be had on this machine.
#define SKIP_WITHOUT_GL(shot) \
  if ((shot).code == 3) GTEST_SKIP() << "no offscreen GL context: " << (shot).output

struct Verdict {
  engine::ImageDiff diff;
  float monsterFraction = 0;  ///< of the monster's patch differing by more than 24
  float farFraction = 0;      ///< of the far street's patch
  bool matches = false;
};

bool WithinTolerance(const engine::ImageDiff& d) {
  bool ok = d.sameSize && d.fractionOver < 0.02f;
  for (int c = 0; c < 3; ++c) ok = ok && d.meanAbsDiff[c] < 3.0f;
  return ok;
}

/// The part of the picture between fractions of its width and height.
engine::Image Crop(const engine::Image& img, float x0, float y0, float x1, float y1) {
  const int ax = static_cast<int>(x0 * img.width), ay = static_cast<int>(y0 * img.height);
  engine::Image out(static_cast<int>(x1 * img.width) - ax, static_cast<int>(y1 * img.height) - ay);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < 4; ++c) out.At(x, y)[c] = img.At(ax + x, ay + y)[c];
  return out;
}

/// The whole picture, and on their own the patch where the monster waits and the far end
/// of the street where the fog is thickest: at the phone's size each is a few percent of
/// the screen, under what the whole-picture tolerance allows.
Verdict Judge(const engine::Image& a, const engine::Image& b) {
  Verdict v;
  v.diff = engine::CompareImages(a, b, 24);
  v.matches = WithinTolerance(v.diff);
  if (v.diff.sameSize && !a.empty()) {
    auto patch = [&](float x0, float y0, float x1, float y1) {
      return engine::CompareImages(Crop(a, x0, y0, x1, y1), Crop(b, x0, y0, x1, y1), 24);
    };
    const engine::ImageDiff monster = patch(0.3f, 0.5f, 0.7f, 0.75f), far = patch(0.2f, 0.0f, 0.8f, 0.3f);
    v.matches = v.matches && WithinTolerance(monster) && WithinTolerance(far);
    v.monsterFraction = monster.fractionOver;
    v.farFraction = far.fractionOver;
  }
  return v;
}

std::string Describe(const Verdict& v) {
  const engine::ImageDiff& d = v.diff;
  std::ostringstream o;
  o << "mean diff " << d.meanAbsDiff[0] << "/" << d.meanAbsDiff[1] << "/" << d.meanAbsDiff[2] << ", "
    << d.fractionOver * 100 << "% of pixels over 24 (" << v.monsterFraction * 100 << "% of the monster's patch, "
    << v.farFraction * 100 << "% of the far street's)";
  return o.str();
}

nlohmann::ordered_json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return nlohmann::ordered_json::parse(in);
}

void WriteJson(const fs::path& p, const nlohmann::ordered_json& j) { std::ofstream(p) << j.dump(2); }

/// Calls `f` on every object of a scene or template file, depth first.
void EachObject(nlohmann::ordered_json& obj, const std::function<void(nlohmann::ordered_json&)>& f) {
  f(obj);
  if (obj.contains("children"))
    for (auto& c : obj["children"]) EachObject(c, f);
}
void EachObjectInFile(nlohmann::ordered_json& file, const std::function<void(nlohmann::ordered_json&)>& f) {
  if (file.contains("root")) EachObject(file["root"], f);
  if (file.contains("objects"))
    for (auto& o : file["objects"]) EachObject(o, f);
}

/// Turns off every component of `type` in a content file.
void DisableComponents(const fs::path& file, const std::string& type) {
  auto j = ReadJson(file);
  EachObjectInFile(j, [&](nlohmann::ordered_json& o) {
    if (!o.contains("components")) return;
    for (auto& c : o["components"])
      if (c["type"] == type) c["enabled"] = false;
  });
  WriteJson(file, j);
}

TEST(GoldenImage, Level1MatchesTheReferencePicture) {
  testkit::TempDir out;
  Shot shot = Render(kRepo / "content", "180x320", out.str() + "/level1.png");
  SKIP_WITHOUT_GL(shot);
  ASSERT_EQ(shot.code, 0) << shot.output;
  if (std::getenv("GLORM_UPDATE_GOLDEN")) {
    fs::create_directories(kGolden.parent_path());
    fs::copy_file(out.str() + "/level1.png", kGolden, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference rewritten: " << kGolden;
  }
  engine::Image golden;
  std::string error;
  ASSERT_TRUE(engine::ReadPng(kGolden.string(), golden, &error)) << error;
  Verdict v = Judge(shot.image, golden);
  EXPECT_TRUE(v.matches) << Describe(v);
}

TEST(GoldenImage, TheToleranceStillSeesAMissingMonsterRoadOrFog) {
  engine::Image golden;
  ASSERT_TRUE(engine::ReadPng(kGolden.string(), golden));
  struct Case {
    const char* missing;
    std::function<void(const fs::path&)> alter;
  } cases[] = {
      {"monster", [](const fs::path& c) { DisableComponents(c / "templates/Glorms/Ground.json", "MeshRenderer"); }},
      {"road",
       [](const fs::path& c) {
         for (const char* road : {"City1", "City2", "Smooth1"}) {
           // Only the parts' road meshes: buildings and pick-ups stay.
           auto j = ReadJson(c / "templates/Roads" / (std::string(road) + ".json"));
           EachObjectInFile(j, [](nlohmann::ordered_json& o) {
             if (!o.contains("components")) return;
             bool road = false;
             for (auto& comp : o["components"]) road = road || comp["type"] == "RoadMeshView";
             if (road)
               for (auto& comp : o["components"])
                 if (comp["type"] == "MeshRenderer") comp["enabled"] = false;
           });
           WriteJson(c / "templates/Roads" / (std::string(road) + ".json"), j);
         }
       }},
      {"fog",
       [](const fs::path& c) {
         auto j = ReadJson(c / "scenes/Level1.json");
         EachObjectInFile(j, [](nlohmann::ordered_json& o) {
           if (!o.contains("components")) return;
           for (auto& comp : o["components"])
             if (comp["type"] == "RenderSettings") comp["fields"]["_fog"] = false;
         });
         WriteJson(c / "scenes/Level1.json", j);
       }},
  };
  for (const Case& c : cases) {
    testkit::TempDir content;
    fs::copy(kRepo / "content", content.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    c.alter(content.path());
    Shot shot = Render(content.path(), "180x320", content.str() + "/shot.png");
    SKIP_WITHOUT_GL(shot);
    ASSERT_TRUE(shot.image.width > 0) << c.missing << "\n" << shot.output;
    Verdict v = Judge(shot.image, golden);
    EXPECT_FALSE(v.matches) << "without the " << c.missing << ": " << Describe(v);
    std::printf("without the %s: %s\n", c.missing, Describe(v).c_str());
  }
}

}  // namespace
