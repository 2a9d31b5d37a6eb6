#include <producticons/ProductIcons.h>

#include <engine/core/Assets.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/World.h>
#include <engine/core/Transform.h>
#include <engine/math/Bounds.h>
#include <engine/math/Quaternion.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderSettings.h>
#include <engine/render/RenderSystem.h>
#include <engine/render/Screenshot.h>
#include <game/shop/GlormProduct.h>
#include <game/shop/GlormProducts.h>
#include <game/shop/HatProduct.h>
#include <game/shop/HatProducts.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace producticons {
namespace {

using engine::Vector3;

constexpr int kSupersample = 2;  // rendered at twice the size and averaged down: smooth edges
constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 2;  // transparent pixels round each icon, so filtering never bleeds
constexpr const char* kFolder = "ui/products/";

/// The figure's box, from what it draws.
engine::Bounds DrawnBounds(engine::GameObject& root) {
  bool any = false;
  Vector3 lo, hi;
  for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!r->mesh()) continue;
    const engine::Bounds b = r->bounds();
    const Vector3 a = b.min(), c = b.max();
    if (!any) lo = a, hi = c, any = true;
    lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
  }
  return any ? engine::Bounds((lo + hi) * 0.5f, hi - lo) : engine::Bounds();
}

bool FindChild(engine::GameObject& root, const std::string& name) {
  for (engine::Transform* t : root.GetComponentsInChildren<engine::Transform>())
    if (t->gameObject()->name() == name) return true;
  return false;
}

/// Black and white backgrounds give each pixel's coverage: what shows of the background is
/// the difference between the two renders.
engine::Image Unmatte(const engine::Image& onBlack, const engine::Image& onWhite) {
  engine::Image out(onBlack.width, onBlack.height);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const uint8_t* b = onBlack.At(x, y);
      const uint8_t* w = onWhite.At(x, y);
      int through = 0;
      for (int c = 0; c < 3; ++c) through = std::max(through, static_cast<int>(w[c]) - static_cast<int>(b[c]));
      const int alpha = std::clamp(255 - through, 0, 255);
      uint8_t* o = out.At(x, y);
      for (int c = 0; c < 3; ++c) o[c] = alpha == 0 ? 0 : static_cast<uint8_t>(std::min(255, b[c] * 255 / alpha));
      o[3] = static_cast<uint8_t>(alpha);
    }
  return out;
}

/// Averages each square of `factor` pixels, weighting colour by coverage.
engine::Image Downsample(const engine::Image& big, int factor) {
  engine::Image out(big.width / factor, big.height / factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      int sum[3] = {0, 0, 0}, alpha = 0;
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const uint8_t* p = big.At(x * factor + dx, y * factor + dy);
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
          alpha += p[3];
        }
      uint8_t* o = out.At(x, y);
      for (int c = 0; c < 3; ++c) o[c] = alpha == 0 ? 0 : static_cast<uint8_t>(sum[c] / alpha);
      o[3] = static_cast<uint8_t>(alpha / (factor * factor));
    }
  return out;
}

/// A studio: the camera and the level's sun, without fog, for one figure at a time.
struct Studio {
  engine::Camera* camera = nullptr;

  Studio() {
    engine::GameObject* light = engine::GameObject::Create("IconLight");
    light->transform()->SetEulerAngles({40, -40, 0});
    auto* sun = light->AddComponent<engine::Light>();
    sun->SetColor({1, 0.97f, 0.92f, 1});
    sun->SetIntensity(1.0f);
    auto* settings = light->AddComponent<engine::RenderSettings>();
    settings->SetFog(false);
    settings->SetAmbient({0.6f, 0.6f, 0.66f, 1});
    engine::GameObject* eye = engine::GameObject::Create("IconCamera");
    camera = eye->AddComponent<engine::Camera>();
    camera->SetFieldOfView(30);
    camera->SetClear(engine::CameraClear::Color);
  }

  /// Three-quarters from the front and a little above, the whole figure in view.
  void Frame(const engine::Bounds& b, bool hat, bool flyer) {
    const float radius = std::max(0.05f, std::sqrt(b.extents.x * b.extents.x + b.extents.y * b.extents.y +
                                                   b.extents.z * b.extents.z));
    const float half = camera->fieldOfView() * 0.5f * 3.14159265f / 180.0f;
    // The bounding sphere is loose round a figure: a little closer fills the icon.
    const float distance = radius / std::sin(half) * 0.82f;
    const float yaw = hat ? 20.0f : 28.0f, pitch = hat ? 28.0f : flyer ? 32.0f : 14.0f;
    const float ry = yaw * 3.14159265f / 180.0f, rp = pitch * 3.14159265f / 180.0f;
    // The figures face +z: the camera stands in front of them, a little to their right.
    const Vector3 dir{std::sin(ry) * std::cos(rp), std::sin(rp), std::cos(ry) * std::cos(rp)};
    camera->transform()->SetPosition(b.center + dir * distance);
    camera->transform()->LookAt(b.center);
    camera->SetClipPlanes(std::max(0.01f, distance - radius * 2), distance + radius * 2);
  }
};

engine::Image Capture(engine::RenderDevice& device, engine::Camera& camera, engine::Color background) {
  camera.SetBackgroundColor(background);
  engine::RenderSystem::Get().Render();
  device.Finish();
  return engine::CaptureScreen(device);
}

}  // namespace

std::vector<ProductToDraw> ShippedProducts() {
  std::vector<ProductToDraw> out;
  if (auto* glorms = engine::Resources::LoadAt<game::GlormProducts>("assets/GlormProducts")) {
    glorms->Initialize();
    for (game::IProduct* p : glorms->glorm())
      out.push_back({p->icon(), static_cast<game::GlormProduct*>(p)->glorm(), false});
  }
  if (auto* hats = engine::Resources::LoadAt<game::HatProducts>("assets/HatProducts")) {
    hats->Initialize();
    for (game::IProduct* p : hats->hats()) out.push_back({p->icon(), static_cast<game::HatProduct*>(p)->hatTemplate(), true});
  }
  return out;
}

std::vector<ProductIcon> RenderIcons(engine::RenderDevice& device) {
  engine::World* world = engine::World::Current();
  std::vector<ProductIcon> icons;
  if (!world) return icons;
  Studio studio;
  for (const ProductToDraw& p : ShippedProducts()) {
    ProductIcon icon;
    icon.iconPath = p.iconPath;
    icon.name = p.iconPath.rfind(kFolder, 0) == 0 ? p.iconPath.substr(std::string(kFolder).size()) : p.iconPath;
    engine::GameObject* figure = p.tmpl ? engine::Instantiate(p.tmpl) : nullptr;
    if (figure) {
      // One frame brings the figure to life: its first shape (what the player starts with and
      // the shop's display shows) in its animator's first pose.
      world->Frame(0.001f);
      // Wings lie flat: a flyer is seen from higher up, so they show.
      const bool flyer = !p.hat && FindChild(*figure, "WingL");
      studio.Frame(DrawnBounds(*figure), p.hat, flyer);
      const engine::Image black = Capture(device, *studio.camera, {0, 0, 0, 1});
      const engine::Image white = Capture(device, *studio.camera, {1, 1, 1, 1});
      if (!black.empty() && black.width == white.width)
        icon.image = Downsample(Unmatte(black, white), std::max(1, black.width / kIconSize));
      world->DestroyImmediate(figure);
    }
    icons.push_back(std::move(icon));
  }
  return icons;
}

IconAtlas Pack(const std::vector<ProductIcon>& icons) {
  IconAtlas out;
  const int cell = kIconSize + kPadding * 2;
  const int perRow = kAtlasWidth / cell;
  const int rows = (static_cast<int>(icons.size()) + perRow - 1) / perRow;
  int height = 64;
  while (height < rows * cell) height *= 2;
  out.atlas = engine::Image(kAtlasWidth, height);
  std::string entries;
  for (size_t i = 0; i < icons.size(); ++i) {
    const int x = static_cast<int>(i) % perRow * cell + kPadding, y = static_cast<int>(i) / perRow * cell + kPadding;
    const engine::Image& img = icons[i].image;
    for (int py = 0; py < std::min(img.height, kIconSize); ++py)
      for (int px = 0; px < std::min(img.width, kIconSize); ++px) std::copy_n(img.At(px, py), 4, out.atlas.At(x + px, y + py));
    entries += std::string(i ? ",\n" : "") + "      {\"name\": \"" + icons[i].name + "\", \"rect\": [" + std::to_string(x) +
               ", " + std::to_string(y) + ", " + std::to_string(kIconSize) + ", " + std::to_string(kIconSize) +
               "], \"border\": [0, 0, 0, 0]}";
    out.spriteFiles.push_back({icons[i].iconPath + ".json", "{\"kind\": \"asset\", \"type\": \"Sprite\", \"fields\": {\"_atlas\": \"" +
                                                                std::string(kAtlasPath) + "\", \"_name\": \"" + icons[i].name +
                                                                "\"}}\n"});
  }
  out.atlasJson = "{\n  \"kind\": \"asset\",\n  \"type\": \"SpriteAtlas\",\n  \"fields\": {\n    \"_texture\": \"" +
                  std::string(kAtlasPath) + ".png\",\n    \"_width\": " + std::to_string(kAtlasWidth) +
                  ",\n    \"_height\": " + std::to_string(height) + ",\n    \"_sprites\": [\n" + entries + "\n    ]\n  }\n}\n";
  return out;
}

bool Write(const IconAtlas& atlas, const std::string& contentDir, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path root(contentDir);
  auto text = [&](const fs::path& path, const std::string& body) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    temp += ".tmp";
    {
      std::ofstream f(temp, std::ios::binary | std::ios::trunc);
      f << body;
      if (!f.flush()) {
        if (error) *error = "cannot write " + temp.string();
        return false;
      }
    }
    fs::rename(temp, path, ec);
    if (ec && error) *error = "cannot rename onto " + path.string() + ": " + ec.message();
    return !ec;
  };
  // Every sprite goes into the products' folder (the folder is emptied first), and nothing
  // in a name may escape it or break the JSON it is written into.
  for (const auto& [path, body] : atlas.spriteFiles)
    if (path.rfind(kFolder, 0) != 0 || path.find("..") != std::string::npos || path.find_first_of("\\\"") != std::string::npos) {
      if (error) *error = "a product's icon must be a plain path below " + std::string(kFolder) + ": " + path;
      return false;
    }
  // Sprites of products that are gone would name entries the atlas no longer has.
  std::error_code ec;
  fs::remove_all(root / kFolder, ec);
  if (!engine::WritePng((root / (std::string(kAtlasPath) + ".png")).string(), atlas.atlas, error)) return false;
  if (!text(root / (std::string(kAtlasPath) + ".json"), atlas.atlasJson)) return false;
  for (const auto& [path, body] : atlas.spriteFiles)
    if (!text(root / path, body)) return false;
  return true;
}

}  // namespace producticons
