#pragma once
// GL ES 3.0 entry points plus the bookkeeping that lets GPU objects outlive a context:
// every context gets a new generation, and handles from another generation are stale.
#include <GLES3/gl3.h>

#include <cstdint>

namespace engine::gl {

/// The live context's generation; 0 when there is none.
uint32_t Generation();
void ContextCreated();
void ContextDestroyed();
/// True when handles made under `generation` are usable now.
inline bool Valid(uint32_t generation) { return generation != 0 && generation == Generation(); }
/// Logs pending GL errors (once per place) and says whether there were any.
bool CheckErrors(const char* where);

}  // namespace engine::gl
