/*
 * Collects textured quads between a Begin call and End, then draws them with instancing. Draw,
 * DrawQuad and DrawBillboard all end in Impl::Add, which stores one instance per quad and opens a
 * new run when the texture, blend or scissor changes, so quads reach the screen in the order they
 * were added. End records the counts and, when GL is usable, lets Flush upload the instances once
 * and issue one draw per run. Blend and scissor carry over from quad to quad but are reset by
 * Begin, so they must be set after it.
 */
#include <engine/platform/Log.h>
#include <engine/render/QuadBatch.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderTexture.h>
#include <engine/render/Texture.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Gl.h"
#include "ShaderProgram.h"
#include "Shaders.h"
#include "TextureGpu.h"

namespace engine {
namespace {

// One quad as the GPU reads it: a corner, the two edges leaving it, the uv rectangle and the
// colour. Flush finds the members by offset; 36 bytes of vectors, 16 of uv and 4 of colour make
// the 56 asserted below.
struct QuadInstance {
  float origin[3];
  float axisX[3];
  float axisY[3];
  float uv[4];
  uint8_t color[4];
};
static_assert(sizeof(QuadInstance) == 56, "instance layout is shared with the quad shader");

// Consecutive quads that share all their draw state; first and count refer to positions in quads.
struct Run {
  const Texture* texture;
  QuadBlend blend;
  bool scissor;
  Rect scissorRect;
  uint32_t first;
  uint32_t count;
};

// Clamping comes first so that the cast cannot wrap. 0.5 gives 127.5, which lround takes to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

}  // namespace

struct QuadBatch::Impl {
  RenderDevice& device;
  bool gpu = false;
  bool active = false;
  bool world = false;
  RenderTexture* target = nullptr;
  Matrix4x4 viewProj;
  Vector3 right{1, 0, 0}, up{0, 1, 0};
  QuadBlend blend = QuadBlend::Alpha;
  bool scissor = false;
  Rect scissorRect;
  std::vector<QuadInstance> quads;
  std::vector<Run> runs;
  int lastDrawCalls = 0, lastQuads = 0;

  ShaderProgram program;
  GLint uViewProj = -1, uTexture = -1;
  GLuint vao = 0, cornerBuffer = 0, instanceBuffer = 0;
  size_t capacity = 0;
  uint32_t generation = 0;

  explicit Impl(RenderDevice& d) : device(d) {}

  // Without GL or a working shader, gpu ends up false and the batch still collects and counts
  // quads but draws nothing.
  void InitGpu() {
    gpu = device.hasGpu() && gl::Generation() != 0;
    if (!gpu) return;
    if (!program.Build("quad", shaders::kQuadVertex, shaders::kQuadFragment)) {
      gpu = false;
      return;
    }
    generation = gl::Generation();
    uViewProj = program.Uniform("u_viewProj");
    uTexture = program.Uniform("u_texture");
    // Corner factors in triangle strip order, so four vertices make the two triangles of a quad.
    const float corners[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &cornerBuffer);
    glGenBuffers(1, &instanceBuffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Divisor 1 advances these attributes once per quad instead of once per vertex. Their pointers
    // are left to Flush because they move with each run.
    for (unsigned a = 1; a <= 5; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
  }

  void Begin(RenderTexture* t) {
    if (active) Log::Warning("QuadBatch: Begin without End; the earlier quads are dropped");
    active = true;
    target = t;
    quads.clear();
    runs.clear();
    blend = QuadBlend::Alpha;
    scissor = false;
  }

  void Add(const Texture* texture, Vector3 o, Vector3 ax, Vector3 ay, const Rect& uv, Color c) {
    if (!active) return;
    // Only the last run is compared, since joining an earlier one would change the drawing order.
    // Textures A, A, B, A give three runs with first 0, 2, 3 and count 2, 1, 1. The rectangle
    // counts only while the scissor is on.
    if (runs.empty() || runs.back().texture != texture || runs.back().blend != blend ||
        runs.back().scissor != scissor || (scissor && !(runs.back().scissorRect == scissorRect))) {
      // first is taken before the quad is pushed, so it is the index that quad is about to get.
      runs.push_back({texture, blend, scissor, scissorRect, static_cast<uint32_t>(quads.size()), 0});
    }
    ++runs.back().count;
    quads.push_back({{o.x, o.y, o.z},
                     {ax.x, ax.y, ax.z},
                     {ay.x, ay.y, ay.z},
                     {uv.x, uv.y, uv.width, uv.height},
                     {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}});
  }

  void Flush();
};

QuadBatch::QuadBatch(RenderDevice& device) : _impl(std::make_unique<Impl>(device)) {
  _impl->InitGpu();
  _impl->quads.reserve(4096);
  _impl->runs.reserve(256);
}

QuadBatch::~QuadBatch() {
  Impl& s = *_impl;
  // The names belong to the context they were made in, so they are deleted only while that
  // generation still holds.
  if (gl::Valid(s.generation)) {
    glDeleteVertexArrays(1, &s.vao);
    glDeleteBuffers(1, &s.cornerBuffer);
    glDeleteBuffers(1, &s.instanceBuffer);
  }
}

void QuadBatch::BeginScreen(RenderTexture* target) {
  Impl& s = *_impl;
  s.Begin(target);
  s.world = false;
  float w = static_cast<float>(target ? target->width() : s.device.width());
  float h = static_cast<float>(target ? target->height() : s.device.height());
  // One unit is one pixel of the target, or of the device when there is no target.
  s.viewProj = Matrix4x4::Ortho(0, w, 0, h, -1, 1);
  // Billboards in a screen pass then lie along the plain x and y axes.
  s.right = {1, 0, 0};
  s.up = {0, 1, 0};
}

void QuadBatch::BeginWorld(const Matrix4x4& view, const Matrix4x4& projection, RenderTexture* target) {
  Impl& s = *_impl;
  s.Begin(target);
  s.world = true;
  s.viewProj = projection * view;
  // The camera's right and up axes in world space are the view matrix's first two rows.
  s.right = Vector3{view.m[0][0], view.m[1][0], view.m[2][0]}.normalized();
  s.up = Vector3{view.m[0][1], view.m[1][1], view.m[2][1]}.normalized();
}

void QuadBatch::SetScissor(const Rect& pixels) {
  _impl->scissor = true;
  _impl->scissorRect = pixels;
}

void QuadBatch::ClearScissor() { _impl->scissor = false; }

void QuadBatch::SetBlend(QuadBlend blend) { _impl->blend = blend; }

void QuadBatch::Draw(const Texture* texture, const Rect& rect, const Rect& uv, Color color) {
  _impl->Add(texture, {rect.x, rect.y, 0}, {rect.width, 0, 0}, {0, rect.height, 0}, uv, color);
}

void QuadBatch::DrawQuad(const Texture* texture, Vector3 origin, Vector3 axisX, Vector3 axisY, const Rect& uv,
                         Color color) {
  _impl->Add(texture, origin, axisX, axisY, uv, color);
}

void QuadBatch::DrawBillboard(const Texture* texture, Vector3 center, Vector2 size, float rotationDeg, const Rect& uv,
                              Color color) {
  Impl& s = *_impl;
  float a = rotationDeg * Mathf::Deg2Rad, c = std::cos(a), sn = std::sin(a);
  // The two axes are turned within their own plane: at 90 degrees ax points along up and ay along
  // minus right.
  Vector3 ax = (s.right * c + s.up * sn) * size.x;
  Vector3 ay = (s.up * c - s.right * sn) * size.y;
  // An instance starts at a corner, so half of both edges is taken off the center.
  s.Add(texture, center - ax * 0.5f - ay * 0.5f, ax, ay, uv, color);
}

void QuadBatch::End() {
  Impl& s = *_impl;
  if (!s.active) return;
  s.active = false;
  // The counts are stored before the GPU check, so they are filled in with the null renderer too.
  s.lastQuads = static_cast<int>(s.quads.size());
  s.lastDrawCalls = static_cast<int>(s.runs.size());
  if (s.gpu && gl::Valid(s.generation) && !s.quads.empty()) s.Flush();
}

void QuadBatch::Impl::Flush() {
  RenderTargetGpu::BindForDrawing(target, device.width(), device.height());
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // Growth at least doubles, so a slowly rising count does not resize each time: from 100, a need
  // for 120 gives 200. The null upload below asks for fresh storage, so the driver need not wait
  // for draws still reading the old one.
  if (quads.size() > capacity) capacity = std::max(quads.size(), capacity * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(QuadInstance)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quads.size() * sizeof(QuadInstance)), quads.data());

  program.Use();
  glUniformMatrix4fv(uViewProj, 1, GL_FALSE, viewProj.data());
  glUniform1i(uTexture, 0);
  // The axes may be mirrored or seen from behind, which would turn the winding round and cull the
  // quad.
  glDisable(GL_CULL_FACE);
  // Quads are tested against depth in a world pass but do not write it, so overlapping ones still
  // blend.
  glDepthMask(GL_FALSE);
  if (world) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glEnable(GL_BLEND);
  glBindVertexArray(vao);
  for (const Run& r : runs) {
    // Alpha blending also builds up coverage in the target: 0.5 over 0.5 leaves 0.75. The other
    // mode adds colour and keeps the target's alpha.
    if (r.blend == QuadBlend::Alpha)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    if (r.scissor) {
      glEnable(GL_SCISSOR_TEST);
      // The origin is floored and the size rounded, so x 10.7 with width 20.6 gives 10 and 21. A
      // negative size is raised to 0 because glScissor rejects it.
      glScissor(static_cast<GLint>(std::floor(r.scissorRect.x)), static_cast<GLint>(std::floor(r.scissorRect.y)),
                static_cast<GLsizei>(std::max(0.0f, std::round(r.scissorRect.width))),
                static_cast<GLsizei>(std::max(0.0f, std::round(r.scissorRect.height))));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    TextureGpu::Bind(r.texture, 0);
    // ES 3.0 has no first-instance argument, so the pointers themselves are moved to the run. A
    // run with first 3 starts at byte 168.
    const size_t base = r.first * sizeof(QuadInstance);
    const GLsizei stride = sizeof(QuadInstance);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(QuadInstance, origin)));
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(QuadInstance, axisX)));
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(QuadInstance, axisY)));
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(QuadInstance, uv)));
    // The bytes are normalized, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(base + offsetof(QuadInstance, color)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(r.count));
  }
  glBindVertexArray(0);
  // Scissor and depth mask also limit glClear, so both are put back for the next pass.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

int QuadBatch::drawCalls() const { return _impl->lastDrawCalls; }
int QuadBatch::quadCount() const { return _impl->lastQuads; }

}  // namespace engine
