/*
 * Describes a material as plain values that are visited by name, turned into a text key that is
 * equal for equal descriptions, or made into a Material. ToMaterial carries over colour, shading
 * and flags, but neither of the textures.
 */
#include <engine/render/MaterialDesc.h>
#include <engine/render/RenderTextureAsset.h>

#include <cstdio>

#include "NamedField.h"

namespace engine {
namespace {

constexpr detail::EnumName<Shading> kShadings[] = {{Shading::Flat, "flat"}, {Shading::Smooth, "smooth"}};

}  // namespace

void MaterialDesc::Fields(FieldVisitor& f) {
  f("color", color)("texture", texture)("renderTexture", renderTexture);
  detail::NamedField(f, "shading", shading, kShadings);
  f("transparent", transparent)("unlit", unlit)("fog", fog)("doubleSided", doubleSided);
}

std::string MaterialDesc::Key() const {
  // The render texture by identity: one set in code has no path.
  char buf[160];
  // Colours are rounded to four decimals, so 0.50001 and 0.5 give the same key. The texture path
  // is appended outside the fixed buffer because its length has no limit.
  std::snprintf(buf, sizeof buf, "%.4f %.4f %.4f %.4f %d%d%d%d%d %p|", color.r, color.g, color.b, color.a,
                static_cast<int>(shading), transparent, unlit, fog, doubleSided,
                static_cast<const void*>(renderTexture.get()));
  return buf + texture;
}

Material MaterialDesc::ToMaterial() const {
  Material m(color, shading);
  m.transparent = transparent;
  m.unlit = unlit;
  m.fog = fog;
  m.doubleSided = doubleSided;
  return m;
}

}  // namespace engine
