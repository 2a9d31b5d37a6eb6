// Feeds arbitrary bytes to the navigation mesh loader. The first byte picks the form:
//  - even: the rest is the whole asset, as a file on disk would hand it over;
//  - odd: the rest is an asset's payload, given a well-formed header and checksum so the
//    checks behind the checksum (parameters, tile sizes, indices) get the damaged data.
//    Bit 1 picks the kind (static or carvable), bits 2-3 the tile count less one.
// A mesh that loads must answer path queries, carve and move a crowd without crashing.
#include "FuzzKit.h"

#include <engine/navigation/NavCrowd.h>
#include <engine/navigation/NavMesh.h>
#include <engine/platform/Log.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::vector<std::uint8_t> Wrap(std::uint8_t mode, const std::uint8_t* payload, size_t size) {
  std::vector<std::uint8_t> out(24 + size);
  std::uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ payload[i]) * 16777619u;
  std::uint32_t header[5] = {1, std::uint32_t((mode >> 1) & 1), std::uint32_t(((mode >> 2) & 3) + 1),
                             std::uint32_t(size), h};
  std::memcpy(out.data(), "GNAV", 4);
  std::memcpy(out.data() + 4, header, sizeof header);
  if (size) std::memcpy(out.data() + 24, payload, size);
  return out;
}

void Exercise(engine::NavMesh& mesh) {
  using engine::Vector3;
  std::vector<Vector3> corners;
  const Vector3 probes[] = {{0, 0, 0}, {-5, 0, -5}, {5, 0, 5}, {100, 0, 0}};
  for (Vector3 a : probes)
    for (Vector3 b : probes) mesh.FindPath(a, b, corners);
  engine::NavObstacleId id = mesh.AddCylinderObstacle({0, 0, 0}, 2, 2);
  mesh.UpdateAll();
  mesh.RemoveObstacle(id);
  mesh.UpdateAll();
  engine::NavCrowd crowd(mesh, 4, 1);
  engine::NavAgentId agent = crowd.AddAgent({-5, 0, -5}, {});
  if (agent >= 0) crowd.SetDestination(agent, {5, 0, 5});
  for (int i = 0; i < 10; ++i) crowd.Update(1.0f / 60.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetConsoleEcho(false), true);
  (void)quiet;
  if (size == 0) return 0;
  std::vector<std::uint8_t> bytes =
      data[0] & 1 ? Wrap(data[0], data + 1, size - 1) : std::vector<std::uint8_t>(data + 1, data + size);
  std::string error;
  std::unique_ptr<engine::NavMesh> mesh = engine::NavMesh::Load(bytes, &error);
  fuzzkit::Check(bool(mesh) == error.empty(), "a refused mesh says why, a loaded one says nothing");
  if (mesh) Exercise(*mesh);
  return 0;
}
