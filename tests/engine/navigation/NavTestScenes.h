#pragma once
// Small scenes baked in code: a floor split by a wall with one gap, and a corridor.
#include <engine/navigation/NavBuildSettings.h>
#include <engine/navigation/NavMesh.h>
#include <engine/navigation/NavMeshBaker.h>

#include <gtest/gtest.h>

#include <memory>

namespace navtest {

using namespace engine;

// 20 x 20 floor, top at y = 0; a wall along z = 0 with a 3 m gap at x in [1, 4].
inline NavGeometry WallWithGap() {
  NavGeometry g;
  g.AddBox({0, -0.5f, 0}, {20, 1, 20});
  g.AddBox({-4.5f, 1, 0}, {11, 2, 1});
  g.AddBox({7, 1, 0}, {6, 2, 1});
  return g;
}

inline NavBuildSettings Carvable() {
  NavBuildSettings s;
  s.tileSize = 32;
  s.carvable = true;
  return s;
}

inline std::vector<std::uint8_t> Bake(const NavGeometry& g, const NavBuildSettings& s) {
  std::string error;
  std::vector<std::uint8_t> data = BakeNavMesh(g, s, &error);
  EXPECT_FALSE(data.empty()) << error;
  return data;
}

inline std::unique_ptr<NavMesh> Load(const std::vector<std::uint8_t>& data) {
  std::string error;
  auto mesh = NavMesh::Load(data, &error);
  EXPECT_TRUE(mesh) << error;
  return mesh;
}

}  // namespace navtest
