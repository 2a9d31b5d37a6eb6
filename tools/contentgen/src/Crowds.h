#pragma once
// Crowds of stick figures: the figure's baked animations (the bundle in the streaming
// assets), its template, and the crowd a scene places with AddStickmenCrowd. A scene with
// no navigation mesh of its own gets a small walkable area baked here around its crowd.
#include "ContentWriter.h"
#include "Describe.h"

#include <engine/math/Vector.h>
#include <game/levels/LevelTypes.h>

#include <string>
#include <vector>

namespace contentgen {

inline constexpr const char* StickmanTemplatePath = "templates/Crowds/Stickman";
/// The bundle file the crowd loader reads (relative to the content folder).
inline constexpr const char* CrowdBundleFile = "StreamingAssets/animationtexture";

struct CrowdDesc {
  std::vector<engine::Vector3> spawnPoints;  ///< scene space, on the walkable mesh
  std::vector<engine::Vector3> movePoints;   ///< where the figures wander once the arena starts
  float changePointTimer = 3;                ///< seconds between new wander points
};

/// The bundle and the figure template; before any scene with a crowd.
void WriteCrowds(ContentWriter& out);

/// A crowd root named `name` in `doc`: the bundle loader, the spawner (one figure per spawn
/// point) and the storage, which `events` (the scene's LevelEvents) sets wandering when the
/// arena stage starts. The scene must have a navigation mesh under the points.
Node& AddStickmenCrowd(Doc& doc, Comp& events, const CrowdDesc& desc, const std::string& name = "Stickmen");

/// A crowd for an open platform spanning x in [-halfWidth, halfWidth] and z in [0, depth]
/// (scene space, floor at y = 0): `count` figures in small groups, none within `clearRadius`
/// of a point of `keepClear` (the buildings), wandering between points spread over the platform.
///   std::vector<engine::Vector3> clear;
///   for (const ArenaBuilding& b : arena.buildings) clear.push_back({b.x, 0, b.z});
///   AddStickmenCrowd(doc, wiring.levelEvents, PlatformCrowd(arena.halfWidth, arena.depth, clear));
CrowdDesc PlatformCrowd(float halfWidth, float depth, const std::vector<engine::Vector3>& keepClear,
                        float clearRadius = 3, int count = 30);

/// The road template whose first straight holds a crowd in the level `stage` (levels 1, 3
/// and 5); null for a level without one.
const char* CrowdRoad(game::Stage stage);

/// For a normal level scene (which has no navigation mesh of its own): if the level has a
/// crowd (CrowdRoad), the crowd on its road's first straight and the walkable area under it,
/// baked into navmesh/<scene>Crowd.nav.
void AddLevelCrowd(ContentWriter& out, Doc& doc, Comp& events, game::Stage stage);

}  // namespace contentgen
