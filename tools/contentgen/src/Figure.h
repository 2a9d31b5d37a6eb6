#pragma once
// The rigid part figure shared by monsters and bosses: one layout of named parts, so one
// animator controller drives every body; size differences come from the model's scale.
//
//   Model
//     Body            (bobs)          Body/Head, Body/ArmL, Body/ArmR (pivots at the shoulders)
//     LegL, LegR      (pivots at the hips)
//     Tail
#include "Describe.h"

namespace contentgen {

struct FigureLook {
  Json body;    ///< colours, Rgba(...)
  Json limbs;
  Json accent;
  int spikes = 0;       ///< along the back
  bool horns = false;
  float armLength = 0.45f;
};

/// Adds the parts below `model` (the object that carries the animator); returns the body
/// for extra parts that ride with it.
Node& BuildFigure(Node& model, const FigureLook& look);

/// A mesh renderer of a box or sphere with one flat colour.
Comp& AddBox(Node& node, engine::Vector3 size, const Json& color);
Comp& AddSphere(Node& node, float radius, const Json& color);

}  // namespace contentgen
