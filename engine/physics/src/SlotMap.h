#pragma once
// Generational slots behind the public ids: a freed slot is reused, but its generation
// moves on, so an old id no longer resolves.
#include <engine/physics/PhysicsIds.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine::physics_detail {

inline constexpr int32_t kNone = -1;

template <class T>
class SlotMap {
 public:
  template <class Tag>
  uint32_t Add(T value, PhysicsHandle<Tag>* id) {
    uint32_t slot;
    if (!_free.empty()) {
      slot = _free.back();
      _free.pop_back();
    } else {
      slot = static_cast<uint32_t>(_slots.size());
      _slots.emplace_back();
      // Room to free every slot there is: a removal in the middle of play never grows it.
      _free.reserve(_slots.capacity());
    }
    Slot& s = _slots[slot];
    s.value = std::move(value);
    s.alive = true;
    ++_count;
    *id = {slot + 1, s.generation};
    return slot;
  }

  void Remove(uint32_t slot) {
    Slot& s = _slots[slot];
    s.value = T{};
    s.alive = false;
    ++s.generation;
    --_count;
    _free.push_back(slot);
  }

  /// Slot of a live id, or kNone.
  template <class Tag>
  int32_t Find(PhysicsHandle<Tag> id) const {
    if (id.index1 == 0 || id.index1 > _slots.size()) return kNone;
    const Slot& s = _slots[id.index1 - 1];
    return s.alive && s.generation == id.generation ? static_cast<int32_t>(id.index1 - 1) : kNone;
  }

  template <class Tag>
  PhysicsHandle<Tag> IdOf(uint32_t slot) const {
    return {slot + 1, _slots[slot].generation};
  }

  bool Alive(uint32_t slot) const { return slot < _slots.size() && _slots[slot].alive; }
  T& operator[](uint32_t slot) { return _slots[slot].value; }
  const T& operator[](uint32_t slot) const { return _slots[slot].value; }
  uint32_t Capacity() const { return static_cast<uint32_t>(_slots.size()); }
  int Count() const { return _count; }

 private:
  struct Slot {
    T value{};
    uint32_t generation = 1;
    bool alive = false;
  };
  std::vector<Slot> _slots;
  std::vector<uint32_t> _free;
  int _count = 0;
};

}  // namespace engine::physics_detail
