/*
 * Turns one camera's submissions into few draw calls. BeginFrame clears the target, Submit only
 * records, and EndFrame sorts the records by key, cuts them into batches, picks small opaque ones
 * to merge, fills in the stats and draws. Draw order is instanced opaque batches, merged geometry,
 * animated figures, then transparent batches from far to near. Meshes and materials are kept as
 * pointers and read in EndFrame, so they must live unchanged until then. Without a usable GL
 * context the same path runs and counts but draws nothing.
 */
#include <engine/platform/Log.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderEnvironment.h>
#include <engine/render/RenderTexture.h>
#include <engine/render/Texture.h>
#include <engine/render/Renderer.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "AnimatedBatch.h"
#include "Gl.h"
#include "MeshGpu.h"
#include "ShaderProgram.h"
#include "Shaders.h"
#include "TextureGpu.h"

namespace engine {
namespace {

// Sort key: opaque before transparent, then mesh, submesh and material, so equal keys are
// one batch. Ids instead of addresses keep the order the same from run to run.
constexpr uint64_t kTransparentBit = 1ull << 63;
// The submesh has eight bits in the key, and Submit rejects what does not fit.
constexpr int kMaxSubmesh = 255;

// From the top: one bit for transparent, 23 for the mesh id, 8 for the submesh and 32 for the
// look. Opaque mesh 5, submesh 2 gives 0x0000050200000000 plus the look. Because transparent is
// the top bit, plain integer order puts all opaque entries first.
uint64_t MakeKey(bool transparent, uint32_t mesh, int submesh, uint32_t look) {
  return (transparent ? kTransparentBit : 0) | (static_cast<uint64_t>(mesh & 0x7fffff) << 40) |
         (static_cast<uint64_t>(submesh) << 32) | look;
}

// A material's state less its colour, which goes with each instance: a street of houses in
// ten colours is one batch.
uint32_t LookKey(const Material& m) {
  // 26 bits of texture id above five flags use 31 bits, so nothing spills over. Texture id 3 with
  // flat shading and fog gives 96 + 1 + 8 = 105.
  const uint32_t texture = m.texture ? m.texture->id() & 0x3ffffff : 0;
  return texture << 5 | (m.shading == Shading::Flat ? 1u : 0u) | (m.transparent ? 2u : 0u) | (m.unlit ? 4u : 0u) |
         (m.fog ? 8u : 0u) | (m.doubleSided ? 16u : 0u);
}

// Compares what the key cannot hold, namely the full texture pointer and the texture offset.
// Colour is left out on purpose, as it travels with each instance. A new field that changes how a
// material draws belongs here, or differing materials would share a batch.
bool SameLook(const Material& a, const Material& b) {
  return a.texture == b.texture && a.shading == b.shading && a.transparent == b.transparent && a.unlit == b.unlit &&
         a.fog == b.fog && a.doubleSided == b.doubleSided && a.textureOffset.x == b.textureOffset.x &&
         a.textureOffset.y == b.textureOffset.y;
}

// Uploaded as it is: Draw reads five groups of four floats, the matrix columns and then the
// colour, so nothing may come between or before them.
struct Instance {
  Matrix4x4 world;
  Color color;
};

// Position i here matches position i in worlds; the two are pushed together. The pointers are not
// owned.
struct Submission {
  const Mesh* mesh;
  const Material* material;
  int submesh;
};

// The small record that gets sorted, so that submissions and matrices can stay where they were
// pushed.
struct Entry {
  uint64_t key;
  uint32_t index;  // into the submission arrays; also the tie-break that makes sorting deterministic
  float depth;     // view depth, for ordering transparent instances back to front
};

// A run of sorted entries drawn with one call, unless Merge assigns it to a merged draw.
struct Batch {
  uint32_t first;  // into the sorted entries
  uint32_t count;
  uint32_t submission;  // any member: they share mesh, submesh and the material's look
  float depth;
  int32_t merged = -1;  // into the merged draws when its geometry goes into one of them
};

// Small opaque batches of one look are drawn as one: their triangles are put into world
// space on the CPU, the colour goes with each vertex. A street's props of many sizes (each
// size its own mesh) and a building's pieces (each piece its own mesh) are then one draw per
// look rather than one per mesh. Big meshes and crowds of one mesh stay instanced.
constexpr int64_t kMergeTriangles = 2048;  // per batch, instances included

// Merge sets the submission; DrawMerged fills in the vertex range once the geometry is built.
struct MergedDraw {
  uint32_t submission;  // any member: the look they share
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
};

// The vertex array set up in InitGpu reads these members by offset, so a change here has to be
// matched there.
struct MergedVertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

// InitGpu fills this by position, so the order of the names must match its list.
struct MeshUniforms {
  GLint viewProj, texture, flat, unlit, fog, transparent, toLight, lightColor, ambient, cameraPos, fogColor,
      fogRange, uvOffset;
};

}  // namespace

struct Renderer::Impl {
  RenderDevice& device;
  bool gpu = false;
  bool inFrame = false;
  bool warnedSubmesh = false;
  bool warnedOutside = false;
  FrameStats stats;
  // The running count of the open frame. It is copied to stats at the end, so readers see the last
  // finished frame.
  FrameStats building;

  Matrix4x4 view, viewProj;
  RenderEnvironment environment;
  Vector3 cameraPos;

  std::vector<Submission> submissions;
  std::vector<Matrix4x4> worlds;
  std::vector<Entry> entries;
  std::vector<Batch> batches;
  std::vector<Instance> instances;
  // Scratch lists such as this one live here to keep their capacity from frame to frame.
  std::vector<uint32_t> mergeCandidates;  // batch indices
  std::vector<MergedDraw> mergedDraws;
  std::vector<MergedVertex> mergedVertices;

  AnimatedBatch animated;
  ShaderProgram meshProgram, skyProgram;
  MeshUniforms u{};
  GLint skyTop = -1, skyBottom = -1;
  GLuint instanceBuffer = 0, emptyVao = 0, mergedBuffer = 0, mergedVao = 0;
  size_t mergedCapacity = 0;  // in vertices
  size_t instanceCapacity = 0;  // in matrices
  uint32_t generation = 0;

  explicit Impl(RenderDevice& d) : device(d) {}

  void InitGpu();
  void ReleaseGpu();
  void Clear(RenderTexture* target);
  void Merge();
  void Draw();
  void DrawMerged(const Material*& current);
  void ApplyMaterial(const Material& m, const Material*& current);
  void DrawAnimated(const Material*& current);
};

void Renderer::Impl::InitGpu() {
  // When this is false, or the shaders fail below, gpu keeps Draw and Clear from being called.
  gpu = device.hasGpu() && gl::Generation() != 0;
  if (!gpu) return;
  generation = gl::Generation();
  if (!meshProgram.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment) ||
      !skyProgram.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment)) {
    Log::Error("Renderer: shaders failed; drawing nothing");
    gpu = false;
    return;
  }
  // Not fatal: ordinary meshes are still drawn, so gpu stays true.
  if (!animated.InitGpu()) Log::Error("Renderer: the animated figures' shader failed; they are not drawn");
  const ShaderProgram& p = meshProgram;
  u = {p.Uniform("u_viewProj"), p.Uniform("u_texture"),     p.Uniform("u_flat"),
       p.Uniform("u_unlit"),    p.Uniform("u_fog"),         p.Uniform("u_transparent"), p.Uniform("u_toLight"),
       p.Uniform("u_lightColor"), p.Uniform("u_ambient"),  p.Uniform("u_cameraPos"),  p.Uniform("u_fogColor"),
       p.Uniform("u_fogRange"), p.Uniform("u_uvOffset")};
  skyTop = skyProgram.Uniform("u_top");
  skyBottom = skyProgram.Uniform("u_bottom");
  glGenBuffers(1, &instanceBuffer);
  // The sky triangle has no vertex buffers, so it is drawn with an array that enables no
  // attributes.
  glGenVertexArrays(1, &emptyVao);
  glGenBuffers(1, &mergedBuffer);
  glGenVertexArrays(1, &mergedVao);
  // This array refers to the buffer by name, so it can be set up once although DrawMerged gives
  // the buffer new storage each time.
  glBindVertexArray(mergedVao);
  glBindBuffer(GL_ARRAY_BUFFER, mergedBuffer);
  const GLsizei stride = sizeof(MergedVertex);
  glEnableVertexAttribArray(MeshGpu::kPosition);
  glVertexAttribPointer(MeshGpu::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MergedVertex, position)));
  glEnableVertexAttribArray(MeshGpu::kNormal);
  glVertexAttribPointer(MeshGpu::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MergedVertex, normal)));
  glEnableVertexAttribArray(MeshGpu::kUv);
  glVertexAttribPointer(MeshGpu::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MergedVertex, uv)));
  // The matrix columns stay constant (identity, set before each merged draw); the colour is per vertex.
  const unsigned colour = MeshGpu::kInstance + 4;
  glEnableVertexAttribArray(colour);
  glVertexAttribPointer(colour, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MergedVertex, color)));
  // Divisor 0 steps the colour per vertex here, whereas instanced draws step the same attribute
  // per instance.
  glVertexAttribDivisor(colour, 0);
  glBindVertexArray(0);
}

void Renderer::Impl::ReleaseGpu() {
  // After a shader failure the names are still 0, which the delete calls ignore.
  if (!gl::Valid(generation)) return;
  glDeleteBuffers(1, &instanceBuffer);
  glDeleteVertexArrays(1, &emptyVao);
  glDeleteBuffers(1, &mergedBuffer);
  glDeleteVertexArrays(1, &mergedVao);
}

Renderer::Renderer(RenderDevice& device) : _impl(std::make_unique<Impl>(device)) {
  _impl->InitGpu();
  Reserve(1024);
}

Renderer::~Renderer() { _impl->ReleaseGpu(); }

const FrameStats& Renderer::stats() const { return _impl->stats; }

void Renderer::Reserve(int count) {
  // A negative count is taken as 0. reserve does not shrink, so a smaller count changes nothing.
  size_t n = static_cast<size_t>(std::max(0, count));
  Impl& s = *_impl;
  s.submissions.reserve(n);
  s.worlds.reserve(n);
  s.entries.reserve(n);
  s.batches.reserve(n);
  s.instances.reserve(n);
  s.mergeCandidates.reserve(n);
  s.mergedDraws.reserve(n);
  s.animated.Reserve(n);
}

void Renderer::Impl::Clear(RenderTexture* target) {
  RenderTargetGpu::BindForDrawing(target, device.width(), device.height());
  // glClear obeys the scissor and the write masks, so whatever an earlier pass left in them is
  // undone first.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearDepthf(1.0f);
  const RenderEnvironment& e = environment;
  if (e.sky == SkyMode::Color) {
    glClearColor(e.skyTop.r, e.skyTop.g, e.skyTop.b, e.skyTop.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // Any mode but a plain colour clears depth alone. With no sky at all, the picture already in the
  // target stays as the background.
  glClear(GL_DEPTH_BUFFER_BIT);
  if (e.sky == SkyMode::Gradient) {
    // With the depth test off nothing is written to depth either, so the sky stays behind
    // everything drawn later.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyProgram.Use();
    glUniform4f(skyTop, e.skyTop.r, e.skyTop.g, e.skyTop.b, e.skyTop.a);
    glUniform4f(skyBottom, e.skyBottom.r, e.skyBottom.g, e.skyBottom.b, e.skyBottom.a);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
  }
}

void Renderer::BeginFrame(const Matrix4x4& view, const Matrix4x4& projection, const RenderEnvironment& environment,
                          RenderTexture* target) {
  Impl& s = *_impl;
  // A frame left open is finished first, so its submissions are drawn and not lost.
  if (s.inFrame) EndFrame();
  s.inFrame = true;
  s.view = view;
  s.viewProj = projection * view;
  s.environment = environment;
  Matrix4x4 cameraToWorld = view.inverse();
  // The camera's position is the translation of the inverse view matrix, held in m[3].
  s.cameraPos = {cameraToWorld.m[3][0], cameraToWorld.m[3][1], cameraToWorld.m[3][2]};
  s.submissions.clear();
  s.worlds.clear();
  s.entries.clear();
  s.animated.Begin();
  s.building = {};
  // The sky triangle counts as a draw call even when no GPU draws it.
  if (environment.sky == SkyMode::Gradient) s.building.drawCalls = 1;
  // Clear also binds the target, and Draw relies on that binding, so no other framebuffer may be
  // bound before EndFrame.
  if (s.gpu && gl::Valid(s.generation)) s.Clear(target);
}

void Renderer::Submit(const Mesh& mesh, int submesh, const Material& material, const Matrix4x4& world) {
  Impl& s = *_impl;
  if (!s.inFrame) {
    // Reported once per renderer, as a misplaced call would otherwise log on each frame.
    if (!s.warnedOutside) Log::Error("Renderer::Submit outside BeginFrame/EndFrame; ignored");
    s.warnedOutside = true;
    return;
  }
  // A submesh above 255 would spill into the mesh bits of the key.
  if (submesh < 0 || submesh >= mesh.submeshCount() || submesh > kMaxSubmesh) {
    if (!s.warnedSubmesh)
      Log::Error("Renderer::Submit: submesh " + std::to_string(submesh) + " out of range (mesh has " +
                 std::to_string(mesh.submeshCount()) + "); ignored");
    s.warnedSubmesh = true;
    return;
  }
  uint32_t index = static_cast<uint32_t>(s.submissions.size());
  s.submissions.push_back({&mesh, &material, submesh});
  s.worlds.push_back(world);
  float depth = 0;
  // The depth is the z of the object's origin in view space, the third row of the view matrix
  // times the translation. With an identity view, an object at z 10 gets 10. Opaque entries keep 0
  // because they are sorted by key alone.
  if (material.transparent) {
    const Matrix4x4& v = s.view;
    const float* t = world.m[3];
    depth = v.m[0][2] * t[0] + v.m[1][2] * t[1] + v.m[2][2] * t[2] + v.m[3][2];
  }
  s.entries.push_back({MakeKey(material.transparent, mesh.id(), submesh, LookKey(material)), index, depth});
}

void Renderer::SubmitAnimated(const BakedFigure& figure, const Material& material, const Matrix4x4& world,
                              AnimationPose pose) {
  Impl& s = *_impl;
  if (!s.inFrame) {
    if (!s.warnedOutside) Log::Error("Renderer::SubmitAnimated outside BeginFrame/EndFrame; ignored");
    s.warnedOutside = true;
    return;
  }
  // Figures take their own path: they are sorted, counted and drawn by the animated batch and have
  // no entries here.
  s.animated.Add(figure, material, world, pose);
}

void Renderer::EndFrame() {
  Impl& s = *_impl;
  if (!s.inFrame) return;
  s.inFrame = false;
  auto& entries = s.entries;
  // std::sort is not stable, so the submission index decides between equal keys.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.key != b.key ? a.key < b.key : a.index < b.index;
  });

  s.batches.clear();
  size_t firstTransparent = 0;
  for (uint32_t i = 0; i < entries.size(); ++i) {
    // Pointers are compared too, so that ids which ran out of key bits can never merge two meshes.
    if (i == 0 || entries[i].key != entries[i - 1].key ||
        s.submissions[entries[i].index].mesh != s.submissions[entries[i - 1].index].mesh ||
        !SameLook(*s.submissions[entries[i].index].material, *s.submissions[entries[i - 1].index].material)) {
      // Set at each opaque batch before it is pushed, so it ends as the number of opaque batches:
      // three of them give 1, 2, then 3. With none it stays 0.
      if (!(entries[i].key & kTransparentBit)) firstTransparent = s.batches.size() + 1;
      // The depth starts far below any real value so that the first member replaces it.
      s.batches.push_back({i, 0, entries[i].index, -1e30f});
    }
    Batch& b = s.batches.back();
    ++b.count;
    // A batch is placed by its farthest instance.
    b.depth = std::max(b.depth, entries[i].depth);
  }
  // Transparent: far instances first inside a batch, and far batches first.
  auto farFirst = [](const Entry& a, const Entry& b) { return a.depth != b.depth ? a.depth > b.depth : a.index < b.index; };
  for (size_t i = firstTransparent; i < s.batches.size(); ++i) {
    Batch& b = s.batches[i];
    // Reordering the entries does not disturb the batch: its range is the same, and its submission
    // refers to the unsorted array.
    std::sort(entries.begin() + b.first, entries.begin() + b.first + b.count, farFirst);
  }
  // The opaque batches in front keep their key order, which puts submeshes of one mesh side by
  // side and saves rebinding.
  std::sort(s.batches.begin() + static_cast<std::ptrdiff_t>(firstTransparent), s.batches.end(),
            [&](const Batch& a, const Batch& b) {
              return a.depth != b.depth ? a.depth > b.depth : entries[a.first].key < entries[b.first].key;
            });

  // Must run before the counting below, which needs to know which batches were merged.
  s.Merge();

  FrameStats& st = s.building;
  st.batches = static_cast<int>(s.batches.size());
  int merged = 0;
  for (const Batch& b : s.batches) merged += b.merged >= 0 ? 1 : 0;
  // Merged batches are replaced by their shared draws: ten batches, four of them merged into one,
  // make 10 - 4 + 1 = 7 calls, on top of the sky's.
  st.drawCalls += st.batches - merged + static_cast<int>(s.mergedDraws.size());
  const int animatedGroups = s.animated.Sort();
  st.drawCalls += animatedGroups;
  st.batches += animatedGroups;
  st.instances = static_cast<int>(entries.size()) + s.animated.instances();
  st.triangles += s.animated.triangles();
  for (const Batch& b : s.batches) {
    const Submission& sub = s.submissions[b.submission];
    // Widened before multiplying, so that big crowds do not overflow an int.
    st.triangles += static_cast<int64_t>(sub.mesh->triangleCount(sub.submesh)) * b.count;
  }
  if (s.gpu && gl::Valid(s.generation)) s.Draw();
  s.stats = st;
}

// Decides which batches share a draw but builds no geometry, so the counts are the same without a
// GPU. Candidates are sorted by look, and each stretch with the same look becomes one merged draw.
void Renderer::Impl::Merge() {
  mergedDraws.clear();
  mergeCandidates.clear();
  for (uint32_t i = 0; i < batches.size(); ++i) {
    const Batch& b = batches[i];
    // The opaque batches come first, so the first transparent one ends the search.
    if (entries[b.first].key & kTransparentBit) break;  // back-to-front order is not ours to merge
    const Submission& sub = submissions[b.submission];
    // A mesh of 12 triangles used 100 times counts 1200 and qualifies; used 200 times it counts
    // 2400 and stays instanced.
    if (static_cast<int64_t>(sub.mesh->triangleCount(sub.submesh)) * b.count <= kMergeTriangles)
      mergeCandidates.push_back(i);
  }
  // Same look side by side; the batch order keeps the result the same from run to run.
  auto look = [&](uint32_t batch) { return static_cast<uint32_t>(entries[batches[batch].first].key); };
  std::sort(mergeCandidates.begin(), mergeCandidates.end(), [&](uint32_t a, uint32_t b) {
    return look(a) != look(b) ? look(a) < look(b) : a < b;
  });
  for (size_t i = 0; i < mergeCandidates.size();) {
    const Material& m = *submissions[batches[mergeCandidates[i]].submission].material;
    size_t end = i + 1;
    while (end < mergeCandidates.size() && look(mergeCandidates[end]) == look(mergeCandidates[i]) &&
           SameLook(*submissions[batches[mergeCandidates[end]].submission].material, m))
      ++end;
    // A lone batch is already one draw, so copying its vertices would gain nothing.
    if (end - i >= 2) {
      const int32_t draw = static_cast<int32_t>(mergedDraws.size());
      mergedDraws.push_back({batches[mergeCandidates[i]].submission});
      for (size_t k = i; k < end; ++k) batches[mergeCandidates[k]].merged = draw;
    }
    i = end;
  }
}

// Builds the world-space vertices of all merged draws, uploads them in one go and draws one range
// per look. It leaves its own vertex array and buffer bound, so the caller has to bind its mesh
// again.
void Renderer::Impl::DrawMerged(const Material*& current) {
  if (mergedDraws.empty()) return;
  // World-space triangles, grouped per draw in batch order.
  mergedVertices.clear();
  for (MergedDraw& d : mergedDraws) d.vertexCount = 0;
  for (size_t draw = 0; draw < mergedDraws.size(); ++draw) {
    MergedDraw& d = mergedDraws[draw];
    d.firstVertex = static_cast<uint32_t>(mergedVertices.size());
    for (const Batch& b : batches) {
      if (b.merged != static_cast<int32_t>(draw)) continue;
      const Submission& sub = submissions[b.submission];
      const MeshData& mesh = sub.mesh->data();
      // The indices are resolved while copying, so a mesh of 12 triangles adds 36 vertices and the
      // draw needs no index buffer.
      const std::vector<uint32_t>& indices = mesh.submeshes[static_cast<size_t>(sub.submesh)];
      const bool hasNormals = mesh.normals.size() == mesh.vertices.size();
      const bool hasUv = mesh.uv.size() == mesh.vertices.size();
      for (uint32_t k = 0; k < b.count; ++k) {
        const uint32_t index = entries[b.first + k].index;
        const Matrix4x4& w = worlds[index];
        // Taken from each instance's own material, since batches are allowed to mix colours.
        const Color c = submissions[index].material->color;
        // As the vertex shader does: the cofactor matrix turns normals, its sign keeps mirrors lit.
        const Vector3 c0{w.m[0][0], w.m[0][1], w.m[0][2]}, c1{w.m[1][0], w.m[1][1], w.m[1][2]},
            c2{w.m[2][0], w.m[2][1], w.m[2][2]};
        // Under a scale of 2 along x, the normal (1, 1, 0) becomes (1, 2, 0), which is still
        // perpendicular to the stretched surface. Multiplying by the matrix itself would tilt it
        // the wrong way. The length is not restored here.
        const Vector3 n0 = Vector3::Cross(c1, c2), n1 = Vector3::Cross(c2, c0), n2 = Vector3::Cross(c0, c1);
        // The dot product is the determinant; a mirror along x gives -1, and the sign turns the
        // flipped normals back.
        const float sign = Vector3::Dot(c0, n0) < 0 ? -1.0f : 1.0f;
        for (uint32_t vi : indices) {
          const Vector3 p = mesh.vertices[vi];
          // A mesh without a full set of normals is lit as if it faced up, and one without uvs
          // samples at zero.
          const Vector3 n = hasNormals ? mesh.normals[vi] : Vector3::up();
          const Vector2 uv = hasUv ? mesh.uv[vi] : Vector2{};
          const Vector3 wn = (n0 * n.x + n1 * n.y + n2 * n.z) * sign;
          mergedVertices.push_back({{w.m[0][0] * p.x + w.m[1][0] * p.y + w.m[2][0] * p.z + w.m[3][0],
                                     w.m[0][1] * p.x + w.m[1][1] * p.y + w.m[2][1] * p.z + w.m[3][1],
                                     w.m[0][2] * p.x + w.m[1][2] * p.y + w.m[2][2] * p.z + w.m[3][2]},
                                    {wn.x, wn.y, wn.z},
                                    {uv.x, uv.y},
                                    {c.r, c.g, c.b, c.a}});
        }
      }
    }
    d.vertexCount = static_cast<uint32_t>(mergedVertices.size()) - d.firstVertex;
  }

  glBindBuffer(GL_ARRAY_BUFFER, mergedBuffer);
  // Grows by at least a factor of two, so that small increases do not change the buffer size each
  // frame.
  if (mergedVertices.size() > mergedCapacity) mergedCapacity = std::max(mergedVertices.size(), mergedCapacity * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mergedCapacity * sizeof(MergedVertex)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(mergedVertices.size() * sizeof(MergedVertex)),
                  mergedVertices.data());
  glBindVertexArray(mergedVao);
  // These constants belong to the context and not to the vertex array, so they are set again each
  // time. They take effect because the array leaves the matrix attributes disabled, and identity
  // fits vertices already in world space.
  glVertexAttrib4f(MeshGpu::kInstance + 0, 1, 0, 0, 0);
  glVertexAttrib4f(MeshGpu::kInstance + 1, 0, 1, 0, 0);
  glVertexAttrib4f(MeshGpu::kInstance + 2, 0, 0, 1, 0);
  glVertexAttrib4f(MeshGpu::kInstance + 3, 0, 0, 0, 1);
  for (const MergedDraw& d : mergedDraws) {
    // Possible when the batches of a group have no indices.
    if (d.vertexCount == 0) continue;
    ApplyMaterial(*submissions[d.submission].material, current);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.firstVertex), static_cast<GLsizei>(d.vertexCount));
  }
}

// Opaque figures, after the other opaque draws and before anything transparent; the mesh
// program and its material state are restored for what follows.
void Renderer::Impl::DrawAnimated(const Material*& current) {
  if (animated.instances() == 0) return;
  animated.Draw(viewProj, environment, cameraPos);
  meshProgram.Use();
  // The figures' draw may have changed the texture, culling or blending, so the next material must
  // be applied in full.
  current = nullptr;
}

// Sets what one look needs and remembers the material by address, so repeated use costs nothing.
// The shortcut holds only while nobody else touches this state; such code has to reset current to
// null. The mesh program must be in use.
void Renderer::Impl::ApplyMaterial(const Material& m, const Material*& current) {
  if (current == &m) return;
  current = &m;
  glUniform1i(u.flat, m.shading == Shading::Flat);
  glUniform1i(u.unlit, m.unlit);
  // Fog needs both the material and the environment to ask for it.
  glUniform1i(u.fog, m.fog && environment.fog.enabled);
  glUniform1i(u.transparent, m.transparent);
  glUniform2f(u.uvOffset, m.textureOffset.x, m.textureOffset.y);
  TextureGpu::Bind(m.texture, 0);
  if (m.doubleSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  if (m.transparent) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones, but do not block what is blended after
    // them.
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

void Renderer::Impl::Draw() {
  if (batches.empty() && animated.instances() == 0) return;
  // Gather the matrices in draw order so that each batch is one contiguous run.
  instances.resize(entries.size());
  // Merged batches get slots too, although they are not read from here; this keeps positions a
  // plain running sum of the batch counts.
  for (size_t i = 0, n = 0; i < batches.size(); ++i)
    for (uint32_t k = 0; k < batches[i].count; ++k) {
      const uint32_t index = entries[batches[i].first + k].index;
      instances[n++] = {worlds[index], submissions[index].material->color};
    }

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  size_t bytes = instances.size() * sizeof(Instance);
  if (instances.size() > instanceCapacity) instanceCapacity = std::max(instances.size(), instanceCapacity * 2);
  // Orphaning lets the driver hand out fresh storage instead of waiting on the last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(Instance)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());

  meshProgram.Use();
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj.data());
  glUniform1i(u.texture, 0);
  const DirectionalLight& light = environment.light;
  // The shader wants the direction towards the light, while the environment stores the one it
  // shines in.
  Vector3 toLight = -light.direction.normalized();
  glUniform3f(u.toLight, toLight.x, toLight.y, toLight.z);
  // Intensity is folded into the colour, so the shader needs no uniform for it.
  glUniform3f(u.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
              light.color.b * light.intensity);
  glUniform3f(u.ambient, environment.ambient.r, environment.ambient.g, environment.ambient.b);
  glUniform3f(u.cameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
  const LinearFog& fog = environment.fog;
  glUniform3f(u.fogColor, fog.color.r, fog.color.g, fog.color.b);
  glUniform2f(u.fogRange, fog.start, fog.end);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // our meshes wind clockwise; the left-handed projection keeps that on screen
  glCullFace(GL_BACK);

  const Material* current = nullptr;
  const Mesh* boundMesh = nullptr;
  size_t offset = 0;
  bool mergedDrawn = false;
  for (const Batch& b : batches) {
    const Submission& sub = submissions[b.submission];
    size_t runOffset = offset;
    // Moved on before the skip below, because merged batches occupy slots in the instance buffer
    // as well.
    offset += b.count;
    if (b.merged >= 0) continue;
    // The first transparent batch is the last chance to draw the remaining opaque geometry, which
    // must be in the depth buffer before anything is blended over it.
    if (!mergedDrawn && (entries[b.first].key & kTransparentBit)) {
      DrawMerged(current);
      DrawAnimated(current);
      mergedDrawn = true;
      // DrawMerged may have bound another vertex array, so the next mesh cannot count on its own
      // still being bound.
      boundMesh = nullptr;
    }
    // A mesh that cannot be made ready on the GPU is left out; offset has already moved past it.
    if (!MeshGpu::Prepare(*sub.mesh)) continue;
    if (boundMesh != sub.mesh) {
      glBindVertexArray(MeshGpu::Vao(*sub.mesh));
      boundMesh = sub.mesh;
    }
    // The instance attributes read the shared per-frame buffer at this batch's run; an upload
    // above may have left another buffer bound.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Four columns of the matrix, then the colour.
    for (unsigned c = 0; c < 5; ++c)
      glVertexAttribPointer(MeshGpu::kInstance + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(runOffset * sizeof(Instance) + c * 4 * sizeof(float)));
    ApplyMaterial(*sub.material, current);
    GLsizei count = static_cast<GLsizei>(sub.mesh->triangleCount(sub.submesh) * 3);
    glDrawElementsInstanced(GL_TRIANGLES, count, MeshGpu::WideIndices(*sub.mesh) ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                            reinterpret_cast<void*>(MeshGpu::IndexOffset(*sub.mesh, sub.submesh)),
                            static_cast<GLsizei>(b.count));
  }
  // No transparent batch came up in the loop, so the merged draws and the figures are still due.
  if (!mergedDrawn) {
    DrawMerged(current);
    DrawAnimated(current);
  }
  glBindVertexArray(0);
  // A transparent batch may have been last, and with the mask off the next depth clear would do
  // nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine
