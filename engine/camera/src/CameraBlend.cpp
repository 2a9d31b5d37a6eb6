/*
 * Turns a blend definition into field data and into a weight over time. The ease travels as a name
 * looked up in one table for both directions, so a new ease needs a row there as well as a case in
 * the weight.
 */
#include <engine/camera/CameraBlend.h>
#include <engine/math/Mathf.h>

#include <string>

namespace engine {
namespace {

struct EaseName {
  BlendEase ease;
  const char* name;
};
constexpr EaseName kEases[] = {{BlendEase::Cut, "cut"},
                               {BlendEase::Linear, "linear"},
                               {BlendEase::EaseIn, "easeIn"},
                               {BlendEase::EaseOut, "easeOut"},
                               {BlendEase::EaseInOut, "easeInOut"}};

}  // namespace

void CameraBlendDef::Fields(FieldVisitor& f) {
  // Written by name so that content files read well and survive reordering.
  std::string name;
  for (const auto& e : kEases)
    if (e.ease == ease) name = e.name;
  f("ease", name)("duration", duration);
  // A name that matches no row leaves the ease as it was.
  for (const auto& e : kEases)
    if (name == e.name) ease = e.ease;
}

// A quarter of the way in, easeIn gives 0.0625, easeOut 0.4375 and easeInOut 0.15625.
float CameraBlendDef::Weight(float elapsed) const {
  if (IsCut()) return 1.0f;
  float t = Mathf::Clamp01(elapsed / duration);
  switch (ease) {
    case BlendEase::Linear: return t;
    case BlendEase::EaseIn: return t * t;
    case BlendEase::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
    case BlendEase::EaseInOut: return t * t * (3.0f - 2.0f * t);
    case BlendEase::Cut: break;
  }
  return 1.0f;
}

}  // namespace engine
