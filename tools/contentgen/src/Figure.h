#pragma once
// The rigid part figure shared by monsters and bosses: one layout of named parts, so one
// animator controller drives every body; the build (blob, brute, giant, egg, beast, squat,
// golem) and the traits (horns, ears, eyes, mouth, back, tail, wings) change the parts'
// shapes and the model's scale their size, never the names the clips animate.
//
//   Model
//     Body            (bobs)          Body/Head, Body/ArmL, Body/ArmR (pivots at the shoulders)
//                                     Body/WingL, Body/WingR (flyers; pivots at the shoulders)
//     LegL, LegR      (pivots at the hips)
//     Tail
#include "Describe.h"

namespace contentgen {

enum class Build {
  Blob,   ///< a round body with the face on it, stubby feet and nubs for arms
  Brute,  ///< a boxy body under a head, long arms, horns
  Giant,  ///< a broad brute with a spiked back and a long tail
  Egg,    ///< a tall egg with the face high up on it
  Beast,  ///< on all fours: a long body, the head thrust forward, the arms as front legs
  Squat,  ///< a wide, flat toad of a body with the eyes on top
  Golem,  ///< boulders: a heavy block of a body, a small head, thick arms
};

enum class Horns { Cones, Curled, Antlers, Antennae, Single };
enum class Ears { None, Pointy, Round, Floppy };
enum class Tail { Build, None, Club, Spiked, Long };
enum class Back { Spikes, Plates, Shell };
enum class Wings { None, Plain, Bat, Feather, Insect };
enum class Mouth { Build, Tusks, Beak, Fangs };

struct FigureLook {
  Build build = Build::Blob;
  Json body;    ///< colours, Rgba(...)
  Json limbs;
  Json accent;  ///< horns, spikes, claws
  Json belly;   ///< the lighter patch on the front
  int spikes = 0;       ///< along the back (spikes or plates)
  bool horns = false;
  float armLength = 0.45f;
  // The rest tells one monster's silhouette from another's; the defaults add nothing.
  Horns hornKind = Horns::Cones;
  int eyes = 2;        ///< 1, 2 or 3
  bool eyeStalks = false;
  Ears ears = Ears::None;
  Tail tail = Tail::Build;
  Back back = Back::Spikes;
  Wings wings = Wings::None;
  Mouth mouth = Mouth::Build;
  bool claws = false;
};

/// Where the parts a hat or a wing hangs on ended up.
struct FigureParts {
  Node* body = nullptr;
  engine::Vector3 crown;  ///< the top of the head, in the body's space
};

/// Adds the parts below `model` (the object that carries the animator). Wings are Body/WingL
/// and Body/WingR, so a flying monster's clips can beat them.
FigureParts BuildFigure(Node& model, const FigureLook& look);

/// Mesh renderers of one primitive with one colour; creature parts shade smoothly.
Comp& AddBox(Node& node, engine::Vector3 size, const Json& color);
Comp& AddRoundedBox(Node& node, engine::Vector3 size, float radius, const Json& color, bool smooth = false);
Comp& AddSphere(Node& node, float radius, const Json& color, bool smooth = false);
Comp& AddCone(Node& node, float radius, float height, const Json& color);
Comp& AddCapsule(Node& node, float radius, float height, const Json& color);
Comp& AddCylinder(Node& node, float radius, float height, const Json& color);

}  // namespace contentgen
