#pragma once
#include <engine/platform/AtomicFile.h>

namespace engine::detail {
using engine::WriteFileAtomically;
}  // namespace engine::detail
