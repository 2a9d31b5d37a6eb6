/*
 * Manages the framebuffer behind a render texture: a colour texture plus a depth renderbuffer.
 * Resize settles the size at once and marks the target dirty, and the GL objects are made by
 * Prepare when a pass first binds the target. Prepare builds them again after a resize, a new GL
 * context or the loss of the colour texture.
 */
#include <engine/platform/Log.h>
#include <engine/render/RenderTexture.h>

#include <algorithm>

#include "Gl.h"
#include "TextureGpu.h"

namespace engine {
namespace {

void ReleaseTarget(unsigned& framebuffer, unsigned& depth, uint32_t generation) {
  if (gl::Valid(generation)) {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (depth) glDeleteRenderbuffers(1, &depth);
  }
  // Cleared even when nothing was deleted: names from a context that is gone mean nothing in the
  // next one.
  framebuffer = depth = 0;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height) { Resize(width, height); }

RenderTexture::~RenderTexture() { ReleaseTarget(_framebuffer, _depth, _generation); }

void RenderTexture::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // At least 1x1 here. An unchanged size is skipped only when no rebuild is already pending.
  if (width == this->width() && height == this->height() && !_dirty) return;
  // Sized now so that width() answers before the first pass; GL objects follow lazily.
  TextureGpu::AllocateTarget(_color, width, height);
  _dirty = true;
}

bool RenderTargetGpu::Prepare(RenderTexture& t) {
  if (gl::Generation() == 0) return false;
  if (gl::Valid(t._generation) && !t._dirty && TextureGpu::IsLive(t._color)) return true;
  ReleaseTarget(t._framebuffer, t._depth, t._generation);
  // Allocated again although Resize did it, since the texture may belong to an earlier context.
  TextureGpu::AllocateTarget(t._color, t.width(), t.height());
  glGenFramebuffers(1, &t._framebuffer);
  glGenRenderbuffers(1, &t._depth);
  t._generation = gl::Generation();
  glBindRenderbuffer(GL_RENDERBUFFER, t._depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width(), t.height());
  glBindFramebuffer(GL_FRAMEBUFFER, t._framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, TextureGpu::Handle(t._color), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t._depth);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Prepare leaves the window's framebuffer bound, so callers have to bind the target themselves
  // afterwards.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  t._dirty = false;
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("RenderTexture: framebuffer incomplete (status " + std::to_string(status) + ")");
    return false;
  }
  return true;
}

// The viewport is not part of a framebuffer object, so it is set with each bind. Without a target,
// or when Prepare fails, drawing goes to the window.
void RenderTargetGpu::BindForDrawing(RenderTexture* target, int windowWidth, int windowHeight) {
  if (target && Prepare(*target)) {
    glBindFramebuffer(GL_FRAMEBUFFER, target->_framebuffer);
    glViewport(0, 0, target->width(), target->height());
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
  }
}

}  // namespace engine
