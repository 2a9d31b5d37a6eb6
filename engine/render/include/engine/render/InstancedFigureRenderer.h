#pragma once
// Shows its object as the baked figure its AnimationInstance names, in the pose that
// animation is at (the rest pose without one). Disabled, the figure is hidden. With `_tints`,
// each copy wears one of those colours instead of the material's (the kit deals them out in
// turn); colours ride with the instances, so a many-coloured crowd is still one draw.
//   {"type": "InstancedFigureRenderer", "fields": {"_material": {"color": [1, 1, 1, 1]},
//    "_tints": [[1, 0.3, 0.3, 1], [0.3, 0.5, 1, 1]]}}
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Bounds.h>
#include <engine/math/Quaternion.h>
#include <engine/render/AnimationBundle.h>
#include <engine/render/MaterialDesc.h>

#include <memory>
#include <vector>

namespace engine {

class AnimationInstance;
class AnimationInstancing;
class Material;

class InstancedFigureRenderer final : public Component {
  ENGINE_TYPE(InstancedFigureRenderer)
 public:
  void Fields(FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  const MaterialDesc& material() const { return _materialDesc; }
  void SetMaterial(const MaterialDesc& material);
  /// The figure drawn; null while the bundle lacks it (or is not loaded).
  const BakedFigure* figure();

 private:
  friend class AnimationInstancing;
  void Resolve(const AnimationInstancing& kit);

  MaterialDesc _materialDesc;
  std::vector<Color> _tints;
  std::shared_ptr<Material> _material;
  AnimationInstance* _animation = nullptr;
  const BakedFigure* _figure = nullptr;
  int _clip = -1;
  int _resolvedFor = -1;      // bundle generation
  int _clipResolvedFor = -1;  // the animation's clip changes
  AnimationInstancing* _kit = nullptr;
  int _kitIndex = -1;
  // Filled by the kit once per frame.
  Matrix4x4 _world;
  Bounds _bounds;
  AnimationPose _pose;
  bool _drawable = false;
};

}  // namespace engine
