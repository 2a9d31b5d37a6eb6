#pragma once
// Read-only snapshots of what a layer is playing.
#include <engine/anim/AnimatorHash.h>

#include <array>
#include <string_view>

namespace engine {

struct AnimationClip;

struct AnimatorStateInfo {
  int nameHash = 0;  ///< AnimatorStringToHash of the state name; 0 when there is no state
  int tagHash = 0;
  /// Cycles played: the whole part counts completed loops, a finished one-shot state stays above 1.
  float normalizedTime = 0;
  float length = 0;  ///< seconds of one cycle at speed 1
  float speed = 1;
  bool loop = false;

  bool IsName(std::string_view name) const { return nameHash != 0 && nameHash == AnimatorStringToHash(name); }
  bool IsTag(std::string_view tag) const { return nameHash != 0 && tagHash == AnimatorStringToHash(tag); }
};

struct AnimatorClipInfo {
  const AnimationClip* clip = nullptr;
  float weight = 0;  ///< share of the layer's pose, the two entries of a cross-fade sum to 1
};

/// The clips playing on a layer: none for a state without a clip, one normally, two while cross-fading.
class AnimatorClipInfoList {
 public:
  void Add(const AnimatorClipInfo& info) {
    if (_count < static_cast<int>(_items.size())) _items[_count++] = info;
  }
  int size() const { return _count; }
  bool empty() const { return _count == 0; }
  const AnimatorClipInfo& operator[](int i) const { return _items[i]; }
  const AnimatorClipInfo* begin() const { return _items.data(); }
  const AnimatorClipInfo* end() const { return _items.data() + _count; }

 private:
  std::array<AnimatorClipInfo, 2> _items{};
  int _count = 0;
};

}  // namespace engine
