#pragma once
// The rigid part figure shared by monsters and bosses: one layout of named parts, so one
// animator controller drives every body; the build (blob, brute, giant) changes the parts'
// shapes and the model's scale their size, never the names the clips animate.
//
//   Model
//     Body            (bobs)          Body/Head, Body/ArmL, Body/ArmR (pivots at the shoulders)
//     LegL, LegR      (pivots at the hips)
//     Tail
#include "Describe.h"

namespace contentgen {

enum class Build {
  Blob,   ///< a round body with the face on it, stubby feet and nubs for arms
  Brute,  ///< a boxy body under a head, long arms, horns
  Giant,  ///< a broad brute with a spiked back and a long tail
};

struct FigureLook {
  Build build = Build::Blob;
  Json body;    ///< colours, Rgba(...)
  Json limbs;
  Json accent;  ///< horns, spikes, claws
  Json belly;   ///< the lighter patch on the front
  int spikes = 0;       ///< along the back
  bool horns = false;
  float armLength = 0.45f;
};

/// Adds the parts below `model` (the object that carries the animator); returns the body
/// for extra parts that ride with it.
Node& BuildFigure(Node& model, const FigureLook& look);

/// Mesh renderers of one primitive with one colour; creature parts shade smoothly.
Comp& AddBox(Node& node, engine::Vector3 size, const Json& color);
Comp& AddRoundedBox(Node& node, engine::Vector3 size, float radius, const Json& color, bool smooth = false);
Comp& AddSphere(Node& node, float radius, const Json& color, bool smooth = false);
Comp& AddCone(Node& node, float radius, float height, const Json& color);
Comp& AddCapsule(Node& node, float radius, float height, const Json& color);
Comp& AddCylinder(Node& node, float radius, float height, const Json& color);

}  // namespace contentgen
