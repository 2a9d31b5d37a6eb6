#pragma once
// Base of everything that lives in a scene or in the asset store, and the weak
// reference that reads as empty once its target is destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

struct TypeInfo;
class FieldVisitor;

namespace detail {
struct LifeBlock {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t GetInstanceID() const { return _id; }
  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  /// False once the object has been destroyed (its memory may already be gone
  /// for raw pointers: hold a Ref<T> for anything that can outlive it).
  bool IsAlive() const { return _life->alive; }
  const std::shared_ptr<detail::LifeBlock>& life() const { return _life; }
  /// Registered type, or null for types made only in code.
  virtual const TypeInfo* typeInfo() const { return nullptr; }

 protected:
  void MarkDead() { _life->alive = false; }

 private:
  uint64_t _id;
  std::string _name;
  std::shared_ptr<detail::LifeBlock> _life;
};

/// Weak reference: empty after its target is destroyed.
/// T may be an Object type or an interface implemented by a component.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : _life(o._life), _ptr(o._ptr) {}

  T* get() const { return _life && _life->alive ? _ptr : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  void Reset(T* p = nullptr) {
    _ptr = p;
    if (!p) {
      _life.reset();
      return;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
      _life = static_cast<const Object*>(p)->life();
    } else {
      const Object* o = dynamic_cast<const Object*>(p);
      _life = o ? o->life() : nullptr;
      if (!o) _ptr = nullptr;
    }
  }
  /// The raw pointer, even if the target died (for identity comparisons only).
  T* unsafe() const { return _ptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<detail::LifeBlock> _life;
  T* _ptr = nullptr;
};

}  // namespace engine
