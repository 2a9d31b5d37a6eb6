#include "testkit/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <link.h>
#include <malloc.h>
#include <stdlib.h>

// The count is taken where every allocation passes: the C heap. operator new in libstdc++
// calls malloc (aligned_alloc for the aligned forms), and so do Bullet, OpenAL, the GL
// driver and every other C library, on whichever thread they run.
//
// A normal build replaces glibc's malloc family in the executable (glibc supports this and
// routes its own internal calls through the replacement too); each replacement counts and
// hands over to glibc's allocator under its __libc_ name, so pointers stay interchangeable.
// Under AddressSanitizer the sanitizer owns malloc and a second definition would disable
// it, so the count comes from the sanitizer's allocation hook instead, which every
// allocation of its allocator runs.
//
// The tallies only ever grow; a counter keeps the values it started from. That leaves the
// allocator free of flags and of any state a counter could leave behind.
#if defined(__SANITIZE_ADDRESS__)
#define GLORM_COUNT_WITH_SANITIZER_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLORM_COUNT_WITH_SANITIZER_HOOK 1
#endif
#endif

namespace {

// initial-exec: the counter lives in the executable, so its thread slots are static and a
// read never calls into the dynamic loader (which may itself allocate).
__attribute__((tls_model("initial-exec"))) thread_local long long t_allocations = 0;
std::atomic<long long> g_allocations{0};

inline void Tally() {
  ++t_allocations;
  g_allocations.fetch_add(1, std::memory_order_relaxed);
}

// Code ranges of libraries whose own allocations are not counted (the GL driver). Written
// outside any allocation (IgnoreGraphicsDriver), read on every one.
struct CodeRange {
  std::atomic<std::uintptr_t> begin{0}, end{0};
};
constexpr int kMaxIgnoredRanges = 32;
CodeRange g_ignored[kMaxIgnoredRanges];
std::atomic<int> g_ignoredCount{0};

inline bool Ignored(const void* caller) {
  const int n = g_ignoredCount.load(std::memory_order_acquire);
  const auto at = reinterpret_cast<std::uintptr_t>(caller);
  for (int i = 0; i < n; ++i)
    if (at >= g_ignored[i].begin.load(std::memory_order_relaxed) && at < g_ignored[i].end.load(std::memory_order_relaxed))
      return true;
  return false;
}

// Tally of an allocation made on behalf of `caller` (the return address into the allocator).
inline void TallyFrom(const void* caller) {
  if (!Ignored(caller)) Tally();
}

}  // namespace

#if defined(GLORM_COUNT_WITH_SANITIZER_HOOK)

// GCC ships no <sanitizer/allocator_interface.h>; the runtime of both compilers exports this.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                          void (*free_hook)(const volatile void*));

namespace {

void OnMalloc(const volatile void*, std::size_t) { Tally(); }
void OnFree(const volatile void*) {}

bool InstallHooks() { return __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0; }

// As early as static initialisation allows; AllocationCounter installs again if it ran first.
const bool g_hooked = InstallHooks();

}  // namespace

#else  // glibc's allocator, replaced in the executable

extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void __libc_free(void* p) noexcept;
void* __libc_calloc(std::size_t n, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void* __libc_valloc(std::size_t size) noexcept;
void* __libc_pvalloc(std::size_t size) noexcept;

void* malloc(std::size_t size) noexcept {
  TallyFrom(__builtin_return_address(0));
  return __libc_malloc(size);
}

void free(void* p) noexcept { __libc_free(p); }

void* calloc(std::size_t n, std::size_t size) noexcept {
  TallyFrom(__builtin_return_address(0));
  return __libc_calloc(n, size);
}

// Growing or moving a block is a trip to the heap like any other; only a pure free is not.
void* realloc(void* p, std::size_t size) noexcept {
  if (p == nullptr || size != 0) TallyFrom(__builtin_return_address(0));
  return __libc_realloc(p, size);
}

void* reallocarray(void* p, std::size_t n, std::size_t size) noexcept {
  std::size_t bytes = 0;
  if (__builtin_mul_overflow(n, size, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  if (p == nullptr || bytes != 0) TallyFrom(__builtin_return_address(0));
  return __libc_realloc(p, bytes);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  TallyFrom(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  if (alignment == 0 || (alignment & (alignment - 1)) != 0) {
    errno = EINVAL;
    return nullptr;
  }
  TallyFrom(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  TallyFrom(__builtin_return_address(0));
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr) return ENOMEM;
  *out = p;
  return 0;
}

void* valloc(std::size_t size) noexcept {
  TallyFrom(__builtin_return_address(0));
  return __libc_valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
  TallyFrom(__builtin_return_address(0));
  return __libc_pvalloc(size);
}
}  // extern "C"

#endif

namespace testkit {

AllocationCounter::AllocationCounter(Threads threads) : _threads(threads) {
#if defined(GLORM_COUNT_WITH_SANITIZER_HOOK)
  static const bool hooked = g_hooked || InstallHooks();
  (void)hooked;
#endif
  _start = Now();
}

long long AllocationCounter::Now() const {
  return _threads == Threads::This ? t_allocations : g_allocations.load(std::memory_order_relaxed);
}

long long AllocationCounter::Count() const { return Now() - _start; }

namespace {

bool IsGraphicsDriver(const char* path) {
  static const char* const kParts[] = {"_dri.so", "libgallium", "libLLVM", "libGLESv2", "libEGL", "libglapi", "libGLX", "libgbm"};
  for (const char* part : kParts)
    if (std::strstr(path, part)) return true;
  return false;
}

int AddDriverRanges(dl_phdr_info* info, std::size_t, void*) {
  if (!info->dlpi_name || !IsGraphicsDriver(info->dlpi_name)) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
    const int slot = g_ignoredCount.load(std::memory_order_relaxed);
    if (slot >= kMaxIgnoredRanges) return 1;
    const std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
    bool known = false;
    for (int k = 0; k < slot; ++k) known |= g_ignored[k].begin.load(std::memory_order_relaxed) == begin;
    if (known) continue;
    g_ignored[slot].begin.store(begin, std::memory_order_relaxed);
    g_ignored[slot].end.store(begin + ph.p_memsz, std::memory_order_relaxed);
    g_ignoredCount.store(slot + 1, std::memory_order_release);
  }
  return 0;
}

}  // namespace

bool AllocationCounter::IgnoreGraphicsDriver() {
#if defined(GLORM_COUNT_WITH_SANITIZER_HOOK)
  return false;  // the sanitizer's hook does not say who allocated
#else
  dl_iterate_phdr(AddDriverRanges, nullptr);
  return true;
#endif
}

}  // namespace testkit
