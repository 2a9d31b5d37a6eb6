#pragma once
// Figures whose walk cycles were baked at content-build time: each figure is one mesh whose
// vertices belong to one bone each (the bone index rides in uv.x), and each clip is a run of
// frames holding every bone's pose. On the GPU the poses are one float texture per figure
// (three texels, the rows of a 3x4 matrix, per bone; one texture row per frame), so a whole
// crowd of one figure is one instanced draw whatever frame each figure is at.
//
// The bundle file is versioned binary; Parse checks every count, index and number before
// anything is built, so a damaged or foreign file is a clear error, never a crash.
#include <engine/math/MeshData.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Mesh;

struct BakedClip {
  std::string name;
  float fps = 30;      ///< frames per second of play at speed 1
  int firstFrame = 0;  ///< texture row of its first frame (set by the bundle)
  int frameCount = 1;  ///< looping: the last frame blends back into the first
};

/// What is written and read: one figure's mesh, clips and poses.
struct BakedFigureData {
  std::string name;
  int boneCount = 1;
  MeshData mesh;  ///< one submesh; uv.x holds each vertex's bone index
  std::vector<BakedClip> clips;
  /// Every clip's frames in clip order; per frame, per bone, 12 floats: the rows of the
  /// bone's 3x4 matrix from the figure's rest space to its posed space.
  std::vector<float> poses;
};

/// Where a figure stands in its clip: two texture rows and how far between them.
struct AnimationPose {
  int frameA = 0;
  int frameB = 0;
  float blend = 0;
};

class BakedFigure {
 public:
  explicit BakedFigure(BakedFigureData data);
  ~BakedFigure();
  BakedFigure(const BakedFigure&) = delete;
  BakedFigure& operator=(const BakedFigure&) = delete;

  const std::string& name() const { return _data.name; }
  int boneCount() const { return _data.boneCount; }
  int frameCount() const;
  const BakedFigureData& data() const { return _data; }
  const Mesh& mesh() const { return *_mesh; }
  /// Around the figure in every pose of every clip (arms raised reach above the rest pose).
  const Bounds& bounds() const { return _bounds; }
  /// Index into data().clips; -1 when there is no clip of that name.
  int FindClip(std::string_view name) const;
  /// The pose `seconds` into clip `clip` (looped); the first frame for a bad clip index.
  AnimationPose PoseAt(int clip, double seconds) const;

 private:
  friend class AnimatedBatch;
  BakedFigureData _data;
  std::unique_ptr<Mesh> _mesh;
  Bounds _bounds;
  // GPU side, uploaded by the first draw; `_generation` names the GL context it belongs to.
  mutable unsigned _texture = 0;
  mutable uint32_t _generation = 0;
};

class AnimationBundle {
 public:
  /// The bundle in `bytes`; null with `error` set (what is wrong and where) when it is damaged.
  static std::shared_ptr<AnimationBundle> Parse(std::span<const uint8_t> bytes, std::string* error = nullptr);
  /// Reads and parses a file; null with `error` set when missing or damaged.
  static std::shared_ptr<AnimationBundle> Load(const std::string& file, std::string* error = nullptr);
  /// The file's bytes for these figures (firstFrame of each clip is recomputed).
  static std::vector<uint8_t> Serialize(const std::vector<BakedFigureData>& figures);

  /// Null when the bundle has no figure of that name.
  const BakedFigure* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<BakedFigure>>& figures() const { return _figures; }

 private:
  std::vector<std::unique_ptr<BakedFigure>> _figures;
};

}  // namespace engine
