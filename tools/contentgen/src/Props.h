#pragma once
// The smashable props of the streets: cars, lamps, benches, trees, fences and buildings
// of three sizes (needing stage 1, 2 or 3), each an intact mesh with its debris placed
// inside it, and a kiosk broken at run time. Their explosion burst and sound are written
// as templates of their own.
//
// Where props stand is a table per road (piece by piece, like the pick-ups); a road with a
// run-time prop also gets the scene's fracture cacher.
#include "ContentWriter.h"
#include "Describe.h"

#include <engine/math/Vector.h>

#include <string>
#include <vector>

namespace contentgen {

struct StyleColors;

inline constexpr const char* SmashBurstPath = "templates/Props/SmashBurst";
inline constexpr const char* SmashSoundPath = "templates/Props/SmashSound";
inline constexpr const char* SmashClipPath = "sounds/Smash";

// Road props stand at |x| <= 2.5, where the monster's centre may go. Bigger buildings stand
// back from the edge, so only a grown (wider) monster reaches them: the stage-2 block's face
// is beyond a stage-1 monster's reach (2.5 + 0.45 × 1.4), the tower's beyond a stage-2 one's
// (2.5 + 0.495 × 2.1).
inline constexpr float BlockFace = 3.15f;
inline constexpr float TowerFace = 3.6f;

enum class PropKind { Car, Lamp, Bench, Tree, Fence, House, Block, Tower, Kiosk };

struct PropPlacement {
  PropKind kind;
  float at = 0;  ///< metres from the start of the piece
  float x = 0;   ///< sideways from the centre line, + right
};

/// The intact size of a prop of `kind` (across the road, up, along it).
engine::Vector3 PropSize(PropKind kind);

/// The burst and the sound every prop spawns.
void WritePropEffects(ContentWriter& out);

/// The props of piece `pieceNumber` (1-based) of the road `road`.
std::vector<PropPlacement> StreetProps(const std::string& road, int pieceNumber);
/// Whether `road` has props broken at run time (it then needs the cacher).
bool HasRunTimeProps(const std::string& road);

/// What a smashable prop with pre-placed debris is made of.
struct SmashableLook {
  engine::Vector3 size;  ///< the intact box (or the cylinder's diameter, height, diameter)
  bool cylinder = false;
  int nx = 1, ny = 1, nz = 1;  ///< debris pieces along each axis
  int minStage = 1;
  float addingSize = 0;
};

/// On `prop` (placed at its centre): the intact mesh, its collider, the Explodeable with the
/// shared burst and sound, and the debris, boxes tiling the volume and resting inactive in it.
void AddSmashable(Node& prop, const SmashableLook& look, const Json& material);

/// A prop of `kind` under `parent`, standing at `at` (its foot) and turned `yaw` degrees.
void AddProp(Node& parent, PropKind kind, engine::Vector3 at, float yaw, const StyleColors& style, int number);

}  // namespace contentgen
