// The look of the first level, pinned by a reference picture. The tolerance absorbs what
// differs between Mesa versions (edge pixels, rounding) but not a missing monster, road,
// fog, pick-up, face or tutorial hand, nor a changed text, which the second test proves on
// altered copies of the content.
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
  const std::string cmd = "env GLORM_DATA_DIR='" + data.str() + "' ALSOFT_DRIVERS=null " GLORM_RUN_PREFIX " '" + GLORM_BINARY_DIR +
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

/// Parts of the picture judged on their own as well: at the phone's size each is a few
/// percent of the screen, under what the whole-picture tolerance allows (fractions of the
/// width and height, from the top left).
struct Patch {
  const char* name;
  float x0, y0, x1, y1;
};
constexpr Patch kPatches[] = {
    {"monster", 0.3f, 0.5f, 0.7f, 0.75f},        // where it waits for the start
    {"face", 0.44f, 0.565f, 0.57f, 0.61f},       // its eyes, over the top of its head
    {"far street", 0.2f, 0.0f, 0.8f, 0.3f},      // where the fog is thickest
    {"pick-up lane", 0.25f, 0.14f, 0.72f, 0.47f},  // the gems ahead on the road
    {"level label", 0.25f, 0.13f, 0.75f, 0.19f},  // "Level 1" under the growth bar
    {"level strip", 0.12f, 0.22f, 0.88f, 0.3f},   // the level cells under the label
    {"tutorial hand", 0.37f, 0.71f, 0.62f, 0.84f},
    {"start text", 0.22f, 0.895f, 0.78f, 0.96f},  // "Tap to start"
};

struct Verdict {
  engine::ImageDiff diff;
  engine::ImageDiff patches[std::size(kPatches)];
  bool matches = false;
  /// The patch of that name is within the tolerance.
  bool PatchMatches(const std::string& name) const;
};

bool WithinTolerance(const engine::ImageDiff& d) {
  bool ok = d.sameSize && d.fractionOver < 0.02f;
  for (int c = 0; c < 3; ++c) ok = ok && d.meanAbsDiff[c] < 3.0f;
  return ok;
}

bool Verdict::PatchMatches(const std::string& name) const {
  for (size_t i = 0; i < std::size(kPatches); ++i)
    if (name == kPatches[i].name) return WithinTolerance(patches[i]);
  ADD_FAILURE() << "no patch named " << name;
  return false;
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

/// The whole picture, and every patch on its own.
Verdict Judge(const engine::Image& a, const engine::Image& b) {
  Verdict v;
  v.diff = engine::CompareImages(a, b, 24);
  v.matches = WithinTolerance(v.diff);
  if (v.diff.sameSize && !a.empty()) {
    for (size_t i = 0; i < std::size(kPatches); ++i) {
      const Patch& p = kPatches[i];
      v.patches[i] = engine::CompareImages(Crop(a, p.x0, p.y0, p.x1, p.y1), Crop(b, p.x0, p.y0, p.x1, p.y1), 24);
      v.matches = v.matches && WithinTolerance(v.patches[i]);
    }
  }
  return v;
}

std::string Describe(const Verdict& v) {
  const engine::ImageDiff& d = v.diff;
  std::ostringstream o;
  o << "mean diff " << d.meanAbsDiff[0] << "/" << d.meanAbsDiff[1] << "/" << d.meanAbsDiff[2] << ", "
    << d.fractionOver * 100 << "% of pixels over 24 (";
  for (size_t i = 0; i < std::size(kPatches); ++i)
    o << (i ? ", " : "") << v.patches[i].fractionOver * 100 << "% of the " << kPatches[i].name;
  o << ")";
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

/// Applies `f` to every object of a content file and writes it back.
void AlterObjects(const fs::path& file, const std::function<void(nlohmann::ordered_json&)>& f) {
  auto j = ReadJson(file);
  EachObjectInFile(j, f);
  WriteJson(file, j);
}

/// Turns off the components of `type` on the objects `pick` chooses.
void DisableOn(const fs::path& file, const std::string& type,
               const std::function<bool(const nlohmann::ordered_json&)>& pick) {
  AlterObjects(file, [&](nlohmann::ordered_json& o) {
    if (!o.contains("components") || !pick(o)) return;
    for (auto& c : o["components"])
      if (c["type"] == type) c["enabled"] = false;
  });
}

bool Has(const nlohmann::ordered_json& o, const std::string& type) {
  if (o.contains("components"))
    for (const auto& c : o["components"])
      if (c["type"] == type) return true;
  return false;
}

/// Replaces a text the level's interface shows.
void ChangeField(const fs::path& scene, const char* type, const char* field, const std::string& from,
                 const std::string& to) {
  AlterObjects(scene, [&](nlohmann::ordered_json& o) {
    if (!o.contains("components")) return;
    for (auto& c : o["components"])
      if (c["type"] == type && c["fields"].value(field, "") == from) c["fields"][field] = to;
  });
}

void ChangeText(const fs::path& scene, const std::string& from, const std::string& to) {
  ChangeField(scene, "Text", "_text", from, to);
}

TEST(GoldenImage, TheToleranceStillSeesWhatIsMissingOrChanged) {
  engine::Image golden;
  ASSERT_TRUE(engine::ReadPng(kGolden.string(), golden));
  const char* roads[] = {"City1", "City2", "Smooth1"};
  struct Case {
    const char* change;
    const char* seenBy;  ///< the patch that must see it; null: the picture as a whole
    std::function<void(const fs::path&)> alter;
  } cases[] = {
      {"without the monster", nullptr,
       [](const fs::path& c) { DisableComponents(c / "templates/Glorms/Ground.json", "MeshRenderer"); }},
      {"without the road", nullptr,
       [&](const fs::path& c) {
         for (const char* road : roads)  // only the parts' road meshes: buildings and pick-ups stay
           DisableOn(c / "templates/Roads" / (std::string(road) + ".json"), "MeshRenderer",
                     [](const nlohmann::ordered_json& o) { return Has(o, "RoadMeshView"); });
       }},
      {"without the fog", nullptr,
       [](const fs::path& c) {
         AlterObjects(c / "scenes/Level1.json", [](nlohmann::ordered_json& o) {
           if (!o.contains("components")) return;
           for (auto& comp : o["components"])
             if (comp["type"] == "RenderSettings") comp["fields"]["_fog"] = false;
         });
       }},
      {"with the pick-ups hidden", "pick-up lane",
       [&](const fs::path& c) {
         for (const char* road : roads) {
           // The gem and its halo under every pick-up, however deep; the pick-ups themselves stay.
           AlterObjects(c / "templates/Roads" / (std::string(road) + ".json"), [](nlohmann::ordered_json& o) {
             if (!Has(o, "IncreaseableObject") || !o.contains("children")) return;
             for (auto& child : o["children"])
               EachObject(child, [](nlohmann::ordered_json& below) {
                 if (below.contains("components"))
                   for (auto& comp : below["components"])
                     if (comp["type"] == "MeshRenderer") comp["enabled"] = false;
               });
           });
         }
       }},
      {"without the monster's face", "face",
       [](const fs::path& c) {
         DisableOn(c / "templates/Glorms/Ground.json", "MeshRenderer", [](const nlohmann::ordered_json& o) {
           const std::string name = o.value("name", "");
           return name == "EyeL" || name == "EyeR" || name == "Pupil" || name == "Mouth";
         });
       }},
      {"without the tutorial hand", "tutorial hand",
       [](const fs::path& c) {
         DisableOn(c / "scenes/Level1.json", "UIImage",
                   [](const nlohmann::ordered_json& o) { return o.value("name", "") == "Hand"; });
       }},
      {"with the levels ahead tinted otherwise", "level strip",
       [](const fs::path& c) {
         AlterObjects(c / "scenes/Level1.json", [](nlohmann::ordered_json& o) {
           if (!o.contains("components")) return;
           for (auto& comp : o["components"])
             if (comp["type"] == "LevelProgressCounter") comp["fields"]["_lockedColor"] = {1, 0.2, 0.2, 1};
         });
        }},
      {"with another level label", "level label",
       [](const fs::path& c) {
         ChangeField(c / "scenes/Level1.json", "LevelNumberText", "_format", "Level {0}", "Level 7");
       }},
      {"with another start text", "start text",
       [](const fs::path& c) { ChangeText(c / "scenes/Level1.json", "Tap to start", "Tap to play"); }},
  };
  for (const Case& c : cases) {
    testkit::TempDir content;
    fs::copy(kRepo / "content", content.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    c.alter(content.path());
    Shot shot = Render(content.path(), "180x320", content.str() + "/shot.png");
    SKIP_WITHOUT_GL(shot);
    ASSERT_TRUE(shot.image.width > 0) << c.change << "\n" << shot.output;
    Verdict v = Judge(shot.image, golden);
    EXPECT_FALSE(v.matches) << c.change << ": " << Describe(v);
    if (c.seenBy) {
      EXPECT_FALSE(v.PatchMatches(c.seenBy)) << c.change << ": " << Describe(v);
    }
    std::printf("%s: %s\n", c.change, Describe(v).c_str());
  }
}

}  // namespace
