#pragma once
// The arena ("IO") levels: a short road of pick-ups that ends on an open platform where the
// monster, steered by joystick, out-grows and eats the rival monsters roaming it. Each arena
// has its own style, layout of buildings to eat (they come back out of view), rivals and
// scenery; its walkable mesh is baked here, at content-build time, into a data asset the
// scene loads.
#include "ContentWriter.h"
#include "Describe.h"
#include "RoadDesc.h"

#include <game/levels/LevelTypes.h>

#include <string>
#include <vector>

namespace contentgen {

struct StyleColors;

enum class ArenaTheme { Town, Ring, City, Military, Construction, Factory, Ship, Stadium };

struct ArenaBuilding {
  int kind;  ///< index into the theme's building kinds (0 small .. 2 tall)
  float x, z;
};

struct ArenaRival {
  float x, z;
  engine::Color color;
};

struct ArenaLevel {
  game::Stage stage;
  ArenaTheme theme;
  const StyleColors* style;
  float halfWidth;  ///< the platform spans x in [-halfWidth, halfWidth]
  float depth;      ///< and z in [0, depth] past the road's end
  float rivalSpeed;
  std::vector<ArenaBuilding> buildings;
  std::vector<ArenaRival> rivals;
  RoadDesc road;

  std::string name() const;
  std::string roadPath() const;
  std::string navMeshPath() const;
};

/// IO_Level1, IO_Level2 and the six themed arenas, in catalogue order.
const std::vector<ArenaLevel>& ArenaLevels();

/// Everything the arena scenes refer to: the rivals' animator, the arenas' styles, roads,
/// rebuild templates and baked navigation meshes.
void WriteArenaContent(ContentWriter& out);

/// The platform, its buildings (with their set), rivals (with their container), walls,
/// scenery and walkable surface. Returns the point the road ends on.
struct ArenaPlatform {
  Node* roadEnd = nullptr;
  Comp* rivals = nullptr;  ///< IOEnemyContainer
};
ArenaPlatform AddArenaPlatform(Doc& doc, const ArenaLevel& arena, Comp& glormContainer);

/// What the arena's play is wired to in the level scene.
struct ArenaWiring {
  Node& mover;
  Comp& glormContainer;
  Comp& glormSetup;
  Comp& movementSwitcher;
  Comp& levelEvents;
  Comp& startLevelHandler;
  Comp& rivals;
};

/// Free movement and its joystick, the end platform and its crossing from the road, and the
/// buildings' rebuilding; hooks the level's hub, switcher and monster set-up to them.
void AddArenaPlay(Doc& doc, const ArenaLevel& arena, const ArenaWiring& wiring);

/// The arena's shot in the camera rig (the FollowOnPlatform state), pulled back as the
/// monster's power grows.
Comp& AddArenaCamera(Node& rig, Comp& glormContainer);

/// Views that other parts of the game add to an arena scene: the arena HUD (AddArenaHud:
/// rival pointers, power labels, leaderboard) and the arena's stickmen (AddStickmenCrowd) are
/// called from here once they exist.
void AddArenaViews(Doc& doc, const ArenaLevel& arena, const ArenaWiring& wiring);

}  // namespace contentgen
