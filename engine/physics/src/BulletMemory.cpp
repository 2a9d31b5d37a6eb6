/*
 * Serves Bullet's allocations from per-size free lists, falling back to malloc for blocks over
 * 1024 bytes or aligned beyond 16. Allocate writes a header just before each block it returns, and
 * Free reads it to choose between a free list and std::free. The installer hooks both functions in
 * together, since Free can only handle blocks that carry this header.
 */
#include "BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace engine::physics_detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPool = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPool = false;
#else
constexpr bool kPool = true;
#endif
#else
constexpr bool kPool = true;
#endif

// Every block starts with this, so that a free knows where the block came from.
struct alignas(16) Header {
  uint32_t sizeClass;
  uint32_t unused;
  void* raw;  // large blocks: what malloc returned
};
static_assert(sizeof(Header) == 16);

constexpr uint32_t kLarge = 0xffffffffu;
constexpr std::size_t kClassSizes[] = {32, 64, 96, 128, 192, 256, 384, 512, 768, 1024};
constexpr int kClassCount = int(sizeof(kClassSizes) / sizeof(kClassSizes[0]));
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// Guards gFree; the large-block paths touch no list and run without it.
std::mutex gMutex;
FreeBlock* gFree[kClassCount] = {};
std::atomic<long long> gHeapAllocations{0};

int ClassOf(std::size_t size) {
  for (int c = 0; c < kClassCount; ++c)
    if (size <= kClassSizes[c]) return c;
  return -1;
}

// Called with the mutex held.
bool Refill(int c) {
  // Header and class sizes are multiples of 16, so each block keeps the slab's 16-byte alignment.
  // For class 0 the stride is 16 + 32 = 48, giving 1365 blocks per slab.
  const std::size_t stride = sizeof(Header) + kClassSizes[c];
  auto* slab = static_cast<unsigned char*>(std::malloc(kSlabBytes));
  if (!slab) return false;
  gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
  for (std::size_t at = 0; at + stride <= kSlabBytes; at += stride) {
    auto* block = reinterpret_cast<FreeBlock*>(slab + at + sizeof(Header));
    block->next = gFree[c];
    gFree[c] = block;
  }
  return true;
}

void* Allocate(std::size_t size, int alignment) {
  if (alignment <= 16) {
    if (int c = ClassOf(size); c >= 0) {
      std::lock_guard lock(gMutex);
      if (!gFree[c] && !Refill(c)) return nullptr;
      FreeBlock* block = gFree[c];
      gFree[c] = block->next;
      auto* header = reinterpret_cast<Header*>(block) - 1;
      header->sizeClass = uint32_t(c);
      header->raw = nullptr;
      return block;
    }
  }
  const std::size_t align = alignment > 16 ? std::size_t(alignment) : 16;
  void* raw = std::malloc(size + sizeof(Header) + align);
  if (!raw) return nullptr;
  gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
  // Leaves room for the header, then rounds up. With align 64 and raw at 0x1010, 0x1010 + 16 + 63
  // = 0x105f rounds down to 0x1040, and the header sits at 0x1030. The extra align bytes in the
  // malloc guarantee that size still fits.
  auto address = (reinterpret_cast<std::uintptr_t>(raw) + sizeof(Header) + align - 1) & ~(std::uintptr_t(align) - 1);
  auto* header = reinterpret_cast<Header*>(address) - 1;
  header->sizeClass = kLarge;
  header->raw = raw;
  return reinterpret_cast<void*>(address);
}

void Free(void* p) {
  if (!p) return;
  auto* header = static_cast<Header*>(p) - 1;
  if (header->sizeClass == kLarge) {
    std::free(header->raw);
    return;
  }
  std::lock_guard lock(gMutex);
  auto* block = static_cast<FreeBlock*>(p);
  // The link overwrites the start of the caller's bytes, not the header, so sizeClass is still
  // readable here.
  block->next = gFree[header->sizeClass];
  gFree[header->sizeClass] = block;
}

struct Installer {
  Installer() {
    if (kPool) btAlignedAllocSetCustomAligned(Allocate, Free);
  }
};
// Early among static initialisers: no Bullet block may be made before the hook is set.
__attribute__((init_priority(101))) const Installer gInstaller;

}  // namespace

bool BulletMemoryPooled() { return kPool; }
long long BulletHeapAllocations() { return gHeapAllocations.load(std::memory_order_relaxed); }

}  // namespace engine::physics_detail
