/*
 * Numbers the GL contexts so that handles from a dead one can be recognised, and logs pending GL
 * errors.
 */
#include "Gl.h"

#include <engine/platform/Log.h>

#include <cstdio>
#include <string>

namespace engine::gl {
namespace {
uint32_t g_live = 0;
uint32_t g_next = 0;
}  // namespace

uint32_t Generation() { return g_live; }
// Numbers are not reused after a loss: the contexts get 1, then 2, with 0 in between.
void ContextCreated() { g_live = ++g_next; }
void ContextDestroyed() { g_live = 0; }

bool CheckErrors(const char* where) {
  bool any = false;
  // glGetError hands out one flag per call, so it is asked until none is left.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    any = true;
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(e));
    Log::Error(std::string("GL error ") + code + " in " + where);
  }
  return any;
}

}  // namespace engine::gl
