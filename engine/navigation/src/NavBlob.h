#pragma once
// The navigation mesh asset's binary form:
//   header: "GNAV", format version, kind, tile count, payload size, FNV-1a of the payload
//   payload: mesh parameters (and tile-cache parameters for a carvable mesh), then per
//            tile its size and bytes, each padded to four bytes.
// Static tiles are Detour tile data; carvable tiles are tile-cache layers stored
// uncompressed (the layers of a phone-sized scene are a few kilobytes).
#include <DetourNavMesh.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::nav {

constexpr std::uint32_t kBlobVersion = 1;
enum class BlobKind : std::uint32_t { Static = 0, Carvable = 1 };

struct BlobContents {
  BlobKind kind = BlobKind::Static;
  dtNavMeshParams meshParams{};
  dtTileCacheParams cacheParams{};
  std::vector<std::span<const std::uint8_t>> tiles;  // views into the blob
};

std::vector<std::uint8_t> WriteBlob(BlobKind kind, const dtNavMeshParams& mesh, const dtTileCacheParams* cache,
                                    const std::vector<std::vector<std::uint8_t>>& tiles);
/// Parses and validates everything Detour would read: false with `error` set otherwise.
bool ReadBlob(std::span<const std::uint8_t> data, BlobContents& out, std::string& error);

/// Checks a Detour tile the way dtNavMesh::addTile will read it (sizes, indices, counts).
bool ValidateMeshTile(std::span<const std::uint8_t> tile, const dtNavMeshParams& params, std::string& error);
/// Checks a stored tile-cache layer (header and grid size).
bool ValidateCacheTile(std::span<const std::uint8_t> tile, const dtTileCacheParams& params, std::string& error);

std::uint32_t Fnv1a(std::span<const std::uint8_t> data);

/// Stores layers as they are: the tile cache asks for a compressor.
struct StoreCompressor final : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};

/// Every polygon of a carvable tile is walkable ground.
struct WalkableMeshProcess final : dtTileCacheMeshProcess {
  void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

constexpr unsigned short kWalkableFlag = 1;

}  // namespace engine::nav
