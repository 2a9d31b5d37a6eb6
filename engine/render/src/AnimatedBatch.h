#pragma once
// The renderer's pass for baked-animation figures: submissions grouped per figure and
// material look, each group one instanced draw whose vertex shader poses every vertex from
// the figure's pose texture.
#include <engine/math/Quaternion.h>
#include <engine/render/AnimationBundle.h>
#include <engine/render/Material.h>
#include <engine/render/RenderEnvironment.h>

#include <cstdint>
#include <vector>

#include "ShaderProgram.h"

namespace engine {

class AnimatedBatch {
 public:
  ~AnimatedBatch();
  /// False (and drawing stays off) when the program does not build.
  bool InitGpu();
  void Reserve(size_t instances);

  void Begin() { _items.clear(); }
  void Add(const BakedFigure& figure, const Material& material, const Matrix4x4& world, AnimationPose pose);
  /// Groups the submissions; returns the draw calls they need.
  int Sort();
  int instances() const { return static_cast<int>(_items.size()); }
  int64_t triangles() const;
  /// Draws the groups; call with the depth test and face winding already set.
  void Draw(const Matrix4x4& viewProj, const RenderEnvironment& environment, Vector3 cameraPos);

 private:
  struct Item {
    const BakedFigure* figure;
    const Material* material;
    Matrix4x4 world;
    AnimationPose pose;
    uint32_t order;  // figure mesh id, then submission order: the same grouping every run
    uint32_t index;
  };
  struct Instance {
    Matrix4x4 world;
    Color color;
    float pose[4];
  };
  struct Group {
    uint32_t first, count;
  };
  bool Prepare(const BakedFigure& figure);

  std::vector<Item> _items;
  std::vector<Group> _groups;
  std::vector<Instance> _instances;
  ShaderProgram _program;
  GLint _viewProj = -1, _poses = -1, _texture = -1, _flat = -1, _unlit = -1, _fog = -1, _transparent = -1,
        _toLight = -1, _lightColor = -1, _ambient = -1, _cameraPos = -1, _fogColor = -1, _fogRange = -1;
  GLuint _buffer = 0;
  size_t _capacity = 0;
  uint32_t _generation = 0;
};

}  // namespace engine
