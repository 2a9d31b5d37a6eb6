#pragma once
// Which layers collide with which: a symmetric 32×32 bit matrix, one row per layer.
#include <engine/physics/ColliderDef.h>

#include <cstdint>

namespace engine::physics_detail {

class LayerMatrix {
 public:
  LayerMatrix() {
    for (auto& row : _rows) row = kAllLayers;
  }
  static bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }
  static uint32_t Bit(int layer) { return 1u << layer; }

  void Set(int a, int b, bool collide) {
    if (collide) {
      _rows[a] |= Bit(b);
      _rows[b] |= Bit(a);
    } else {
      _rows[a] &= ~Bit(b);
      _rows[b] &= ~Bit(a);
    }
  }
  bool Collides(int a, int b) const { return (_rows[a] & Bit(b)) != 0; }
  /// The layers that layer `a` collides with.
  uint32_t Row(int a) const { return _rows[a]; }

 private:
  uint32_t _rows[kLayerCount];
};

}  // namespace engine::physics_detail
