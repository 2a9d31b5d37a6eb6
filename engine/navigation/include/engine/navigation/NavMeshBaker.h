#pragma once
// Bakes geometry into a navigation mesh data asset: a versioned binary blob that NavMesh
// loads (content build time, or at load on a background task).
#include <engine/navigation/NavBuildSettings.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The asset's bytes; empty with `error` set when Recast fails or the input is empty.
std::vector<std::uint8_t> BakeNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings,
                                      std::string* error = nullptr);

/// Bakes on the background task queue; `done` runs on the main thread with the bytes (empty
/// on failure) and the error text.
void BakeNavMeshAsync(NavGeometry geometry, NavBuildSettings settings,
                      std::function<void(std::vector<std::uint8_t> data, std::string error)> done);

}  // namespace engine
