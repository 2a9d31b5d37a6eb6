/*
 * Draws crowds of baked-animation figures with instancing, reading bone poses from a float texture
 * instead of computing them per frame. Add queues figures, Sort orders them and cuts them into
 * groups, and Draw uploads one instance array and issues one draw per group. Groups are index
 * ranges into the sorted items, so Sort must run after the last Add and before Draw. InitGpu has
 * to succeed first, since Draw does nothing without a valid program. GPU pose textures are made
 * lazily by Prepare and kept on the figure.
 */
#include <engine/render/Mesh.h>

#include <algorithm>

#include "AnimatedBatch.h"
#include "MeshGpu.h"
#include "Shaders.h"
#include "TextureGpu.h"

namespace engine {
namespace {
// Follows the five vec4 instance attributes that Draw points at the world matrix (four) and the
// colour (one).
constexpr unsigned kPoseAttribute = MeshGpu::kInstance + 5;
constexpr int kPoseUnit = 1;
}  // namespace

AnimatedBatch::~AnimatedBatch() {
  // A buffer name only has meaning in the context that made it, so it is deleted only while that
  // generation is still valid.
  if (_buffer && gl::Valid(_generation)) glDeleteBuffers(1, &_buffer);
}

bool AnimatedBatch::InitGpu() {
  _generation = gl::Generation();
  if (!_program.Build("animated", shaders::kAnimatedVertex, shaders::kMeshFragment)) return false;
  const struct {
    GLint* at;
    const char* name;
  } uniforms[] = {{&_viewProj, "u_viewProj"}, {&_poses, "u_poses"},       {&_texture, "u_texture"},
                  {&_flat, "u_flat"},         {&_unlit, "u_unlit"},       {&_fog, "u_fog"},
                  {&_transparent, "u_transparent"}, {&_toLight, "u_toLight"}, {&_lightColor, "u_lightColor"},
                  {&_ambient, "u_ambient"},   {&_cameraPos, "u_cameraPos"}, {&_fogColor, "u_fogColor"},
                  {&_fogRange, "u_fogRange"}};
  for (const auto& u : uniforms) *u.at = _program.Uniform(u.name);
  glGenBuffers(1, &_buffer);
  return true;
}

// Groups get the same room as items because in the worst case each figure forms its own group.
void AnimatedBatch::Reserve(size_t n) {
  _items.reserve(n);
  _groups.reserve(n);
  _instances.reserve(n);
}

// Keeps pointers to the figure and material, so both must outlive Draw. The size before the push
// becomes the item's submission index.
void AnimatedBatch::Add(const BakedFigure& figure, const Material& material, const Matrix4x4& world,
                        AnimationPose pose) {
  _items.push_back({&figure, &material, world, pose, figure.mesh().id(), static_cast<uint32_t>(_items.size())});
}

int AnimatedBatch::Sort() {
  std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.material->id() != b.material->id()) return a.material->id() < b.material->id();
    // std::sort is not stable; the index keeps submission order among equal items.
    return a.index < b.index;
  });
  _groups.clear();
  for (uint32_t i = 0; i < _items.size(); ++i) {
    const Item& it = _items[i];
    // Only the colour may differ inside a group: it goes with each instance.
    const bool same = i > 0 && _items[i - 1].figure == it.figure && _items[i - 1].material->texture == it.material->texture &&
                      _items[i - 1].material->shading == it.material->shading &&
                      _items[i - 1].material->unlit == it.material->unlit && _items[i - 1].material->fog == it.material->fog;
    // The first item always opens a group, so back() below is valid. Only neighbours are compared:
    // looks A, A, B give groups {0, 2} and {2, 1}.
    if (!same) _groups.push_back({i, 0});
    ++_groups.back().count;
  }
  return static_cast<int>(_groups.size());
}

int64_t AnimatedBatch::triangles() const {
  int64_t n = 0;
  // Counts submesh 0 only, matching what Draw issues.
  for (const Item& it : _items) n += it.figure->mesh().triangleCount(0);
  return n;
}

bool AnimatedBatch::Prepare(const BakedFigure& figure) {
  if (!MeshGpu::Prepare(figure.mesh())) return false;
  if (figure._texture && gl::Valid(figure._generation)) return true;
  const BakedFigureData& d = figure.data();
  glGenTextures(1, &figure._texture);
  figure._generation = gl::Generation();
  glBindTexture(GL_TEXTURE_2D, figure._texture);
  // Float textures cannot be filtered in GLES 3.0; the shader reads exact texels and blends frames itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Three RGBA texels per bone across, one row per frame: 20 bones and 30 frames make a 60 x 30
  // texture, read from 7200 floats.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, d.boneCount * 3, figure.frameCount(), 0, GL_RGBA, GL_FLOAT, d.poses.data());
  return true;
}

void AnimatedBatch::Draw(const Matrix4x4& viewProj, const RenderEnvironment& environment, Vector3 cameraPos) {
  if (_groups.empty() || !_program.valid()) return;
  _instances.resize(_items.size());
  for (size_t i = 0; i < _items.size(); ++i) {
    const Item& it = _items[i];
    _instances[i] = {it.world, it.material->color,
                     {static_cast<float>(it.pose.frameA), static_cast<float>(it.pose.frameB), it.pose.blend, 0}};
  }
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  // Growth at least doubles: with room for 100, 101 figures give 200 and 250 give 250.
  // Respecifying the storage with null lets the driver hand out fresh memory instead of waiting
  // for draws still using the old.
  if (_instances.size() > _capacity) _capacity = std::max(_instances.size(), _capacity * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)), _instances.data());

  _program.Use();
  glUniformMatrix4fv(_viewProj, 1, GL_FALSE, viewProj.data());
  glUniform1i(_texture, 0);
  glUniform1i(_poses, kPoseUnit);
  const DirectionalLight& light = environment.light;
  // The light's direction is the way it travels, so it is negated: the default (0.3, -1, 0.5)
  // becomes about (-0.26, 0.86, -0.43), pointing up.
  const Vector3 toLight = -light.direction.normalized();
  glUniform3f(_toLight, toLight.x, toLight.y, toLight.z);
  glUniform3f(_lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
              light.color.b * light.intensity);
  glUniform3f(_ambient, environment.ambient.r, environment.ambient.g, environment.ambient.b);
  glUniform3f(_cameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
  glUniform3f(_fogColor, environment.fog.color.r, environment.fog.color.g, environment.fog.color.b);
  glUniform2f(_fogRange, environment.fog.start, environment.fog.end);
  // Figures are drawn opaque whatever their colour's alpha, writing depth.
  glUniform1i(_transparent, 0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);

  for (const Group& g : _groups) {
    const Item& first = _items[g.first];
    const BakedFigure& figure = *first.figure;
    // Must precede the texture binds below, as a first upload binds the pose texture to the active
    // unit. A figure that cannot be prepared loses only its own group.
    if (!Prepare(figure)) continue;
    const Mesh& mesh = figure.mesh();
    const Material& m = *first.material;
    glUniform1i(_flat, m.shading == Shading::Flat);
    glUniform1i(_unlit, m.unlit);
    glUniform1i(_fog, m.fog && environment.fog.enabled);
    TextureGpu::Bind(m.texture, 0);
    glActiveTexture(GL_TEXTURE0 + kPoseUnit);
    glBindTexture(GL_TEXTURE_2D, figure._texture);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(MeshGpu::Vao(mesh));
    // glVertexAttribPointer records the buffer bound at the time of the call, so the instance
    // buffer must be bound here.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    // GLES 3.0 draws have no base instance, so the attribute pointers are moved to the group's
    // first instance instead.
    const size_t base = g.first * sizeof(Instance);
    for (unsigned c = 0; c < 5; ++c)
      glVertexAttribPointer(MeshGpu::kInstance + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
    glEnableVertexAttribArray(kPoseAttribute);
    // Advances once per figure, not per vertex.
    glVertexAttribDivisor(kPoseAttribute, 1);
    glVertexAttribPointer(kPoseAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, pose)));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.triangleCount(0) * 3),
                            MeshGpu::WideIndices(mesh) ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                            reinterpret_cast<void*>(MeshGpu::IndexOffset(mesh, 0)), static_cast<GLsizei>(g.count));
  }
  // Unbound so that later attribute or index-buffer calls cannot alter the last mesh's vertex
  // array.
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0 + kPoseUnit);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
