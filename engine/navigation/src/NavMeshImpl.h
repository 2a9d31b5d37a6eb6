/*
 * Groups the Detour mesh, query and tile cache behind NavMesh and converts between Vector3 and
 * Detour's float triples.
 */
#pragma once
#include "NavBlob.h"

#include <engine/navigation/NavMesh.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

namespace engine {

struct NavMesh::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtTileCache* cache = nullptr;
  dtTileCacheAlloc alloc;
  nav::StoreCompressor compressor;
  nav::WalkableMeshProcess process;
  dtQueryFilter filter;

  ~Impl();
  bool FindPoly(Vector3 p, Vector3 extents, dtPolyRef* ref, float* nearest) const;
};

// Relies on x, y and z lying next to each other as floats; valid only while v lives.
inline const float* Ptr(const Vector3& v) { return &v.x; }
inline Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace engine
