/*
 * Gives each material object an id of its own from one atomic counter that starts at 1, and keeps
 * that id apart from the look. Copying a material duplicates its fields but draws a new id.
 */
#include <engine/render/Material.h>

#include <atomic>

namespace engine {
namespace {
std::atomic<uint32_t> g_nextMaterialId{1};
}

Material::Material() : _id(g_nextMaterialId++) {}

Material::Material(Color c, Shading s) : Material() {
  color = c;
  shading = s;
}

// The members are listed by hand because _id must differ; a new field has to be added here and in
// operator=, or copies lose it.
Material::Material(const Material& o)
    : color(o.color),
      texture(o.texture),
      shading(o.shading),
      transparent(o.transparent),
      unlit(o.unlit),
      fog(o.fog),
      doubleSided(o.doubleSided),
      textureOffset(o.textureOffset),
      _id(g_nextMaterialId++) {}

Material& Material::operator=(const Material& o) {
  // Keeps its own id: the object is still the same batch key, only its looks change.
  color = o.color;
  texture = o.texture;
  shading = o.shading;
  transparent = o.transparent;
  unlit = o.unlit;
  fog = o.fog;
  doubleSided = o.doubleSided;
  textureOffset = o.textureOffset;
  return *this;
}

namespace {
constexpr std::string_view kMainTexture = "_MainTex";
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  return name == kMainTexture ? textureOffset : Vector2{};
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
  if (name == kMainTexture) textureOffset = offset;
}

}  // namespace engine
