#pragma once
// Collider pair -> pair record index, looked up for every touching pair every step. Open
// addressing keeps each lookup to about one cache line, where node-based maps chase two or
// three pointers; deletion shifts entries back, so no tombstones build up.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine::physics_detail {

class PairIndex {
 public:
  explicit PairIndex(size_t capacity = 1024) { Resize(RoundUp(capacity * 2)); }

  /// Keys are (a << 32 | b) with a < b, so zero never occurs and marks a free slot.
  /// Returns the value slot and whether the key was new (then holding `value`).
  std::pair<uint32_t*, bool> Insert(uint64_t key, uint32_t value) {
    if ((_count + 1) * 2 > _slots.size()) Resize(_slots.size() * 2);
    for (size_t i = Home(key);; i = (i + 1) & _mask) {
      Slot& s = _slots[i];
      if (s.key == key) return {&s.value, false};
      if (s.key == 0) {
        s = {key, value};
        ++_count;
        return {&s.value, true};
      }
    }
  }

  uint32_t* Find(uint64_t key) {
    for (size_t i = Home(key);; i = (i + 1) & _mask) {
      if (_slots[i].key == key) return &_slots[i].value;
      if (_slots[i].key == 0) return nullptr;
    }
  }

  void Erase(uint64_t key) {
    size_t i = Home(key);
    while (_slots[i].key != key) {
      if (_slots[i].key == 0) return;
      i = (i + 1) & _mask;
    }
    // Pull later entries of the probe run back into the hole unless they already sit at
    // or after their home slot.
    for (size_t j = (i + 1) & _mask; _slots[j].key != 0; j = (j + 1) & _mask) {
      size_t home = Home(_slots[j].key);
      bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
      if (stays) continue;
      _slots[i] = _slots[j];
      i = j;
    }
    _slots[i].key = 0;
    --_count;
  }

  size_t size() const { return _count; }

 private:
  struct Slot {
    uint64_t key = 0;
    uint32_t value = 0;
  };
  static size_t RoundUp(size_t n) {
    size_t p = 16;
    while (p < n) p *= 2;
    return p;
  }
  size_t Home(uint64_t key) const {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    return static_cast<size_t>(key) & _mask;
  }
  void Resize(size_t capacity) {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(capacity, Slot{});
    _mask = capacity - 1;
    _count = 0;
    for (const Slot& s : old) {
      if (s.key != 0) Insert(s.key, s.value);
    }
  }

  std::vector<Slot> _slots;
  size_t _mask = 0;
  size_t _count = 0;
};

}  // namespace engine::physics_detail
