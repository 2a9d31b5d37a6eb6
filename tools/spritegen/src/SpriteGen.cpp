/*
 * Packs the icons into one atlas image and writes it with its JSON descriptions. Generate works
 * purely in memory: it places every icon, fixes the atlas height, then paints each one and copies
 * its pixels to its place. The placements also supply the rectangles in the atlas JSON, so image
 * and text agree. WriteFiles then puts the results under a content folder.
 */
#include <spritegen/SpriteGen.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Icons.h"
#include "Painter.h"

namespace spritegen {
namespace {

constexpr int kAtlasWidth = 512;
constexpr int kPadding = 2;  // transparent pixels between sprites, so filtering never bleeds

// Points into the icon vector in Generate, which must stay alive and unresized while placements
// are used.
struct Placed {
  const IconDef* icon;
  int x, y;  // top-left in the atlas
};

std::string Int(float v) { return std::to_string(static_cast<int>(v)); }

// Writes to a temporary file beside the target and renames it, so a failed write leaves an
// existing target as it was. A failure to create the folder surfaces when the temporary file
// cannot be written.
bool WriteText(const std::filesystem::path& path, const std::string& text, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Pushes buffered text out so that a write error shows in the stream state; the closing brace
    // then closes the file before the rename.
    out.flush();
    if (!out) {
      if (error) *error = "cannot write " + temp.string();
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    if (error) *error = "cannot rename onto " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

GeneratedFiles Generate() {
  const std::vector<IconDef> icons = Icons();
  // Shelves, in the listed order: stable across runs and machines.
  std::vector<Placed> placed;
  int x = kPadding, y = kPadding, shelf = 0;
  for (const IconDef& icon : icons) {
    // Four icons 124 wide start at 2, 130, 258 and 386 and just fit, since 386 + 124 + 2 = 512; a
    // fifth opens a new shelf.
    if (x + icon.width + kPadding > kAtlasWidth) {
      x = kPadding;
      y += shelf + kPadding * 2;
      shelf = 0;
    }
    placed.push_back({&icon, x, y});
    x += icon.width + kPadding * 2;
    shelf = std::max(shelf, icon.height);
  }
  // Doubles from 64 until the last shelf and its padding fit: one shelf of 64-pixel icons needs 68
  // rows and gets 128.
  int height = 64;
  while (height < y + shelf + kPadding) height *= 2;

  GeneratedFiles out;
  out.atlas = engine::Image(kAtlasWidth, height);
  for (const Placed& p : placed) {
    // Each icon has its own painter, so its fills are cut off at its rectangle and cannot reach a
    // neighbour.
    Painter painter(p.icon->width, p.icon->height);
    p.icon->paint(painter);
    for (int py = 0; py < p.icon->height; ++py)
      for (int px = 0; px < p.icon->width; ++px) painter.Pixel(px, py, out.atlas.At(p.x + px, p.y + py));
  }

  std::string json = "{\n  \"kind\": \"asset\",\n  \"type\": \"SpriteAtlas\",\n  \"fields\": {\n";
  json += "    \"_texture\": \"" + std::string(kAtlasPng) + "\",\n";
  json += "    \"_width\": " + std::to_string(kAtlasWidth) + ",\n    \"_height\": " + std::to_string(height) + ",\n";
  json += "    \"_sprites\": [\n";
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    const engine::Vector4& b = p.icon->border;
    json += "      {\"name\": \"" + p.icon->name + "\", \"rect\": [" + std::to_string(p.x) + ", " + std::to_string(p.y) +
            ", " + std::to_string(p.icon->width) + ", " + std::to_string(p.icon->height) + "], \"border\": [" +
            Int(b.x) + ", " + Int(b.y) + ", " + Int(b.z) + ", " + Int(b.w) + "]}";
    json += i + 1 < placed.size() ? ",\n" : "\n";
  }
  json += "    ]\n  }\n}\n";
  out.atlasJson = std::move(json);

  std::string atlasPath = kAtlasJson;
  // Drops five characters, the length of ".json".
  atlasPath = atlasPath.substr(0, atlasPath.size() - 5);  // content path: no extension
  for (const Placed& p : placed)
    out.spriteFiles.emplace_back("ui/sprites/" + p.icon->name + ".json",
                                 "{\"kind\": \"asset\", \"type\": \"Sprite\", \"fields\": {\"_atlas\": \"" + atlasPath +
                                     "\", \"_name\": \"" + p.icon->name + "\"}}\n");
  return out;
}

bool WriteFiles(const GeneratedFiles& files, const std::string& contentDir, std::string* error) {
  const std::filesystem::path root(contentDir);
  std::error_code ec;
  std::filesystem::create_directories(root / "ui", ec);
  if (!engine::WritePng((root / kAtlasPng).string(), files.atlas, error)) return false;
  if (!WriteText(root / kAtlasJson, files.atlasJson, error)) return false;
  // Paths are relative to the content folder and built from icon names, so two icons sharing a
  // name would overwrite each other. The first failure stops the run, and files already written
  // stay.
  for (const auto& [rel, text] : files.spriteFiles)
    if (!WriteText(root / rel, text, error)) return false;
  return true;
}

}  // namespace spritegen
