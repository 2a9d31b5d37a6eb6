#pragma once
// A move-only callable stored in a fixed inline buffer. Tweens keep their
// setters and callbacks in pooled slots, so a callable that needed the heap
// would defeat the pool; an oversized capture is a compile error instead.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

inline constexpr std::size_t kInlineFunctionBytes = 64;

template <class Signature, std::size_t Capacity = kInlineFunctionBytes>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}

  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, InlineFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  InlineFunction(F&& f) {
    using Fn = std::decay_t<F>;
    static_assert(sizeof(Fn) <= Capacity,
                  "callable too large for a tween slot: capture a pointer or a small handle instead");
    static_assert(alignof(Fn) <= alignof(std::max_align_t), "over-aligned callable");
    static_assert(std::is_nothrow_move_constructible_v<Fn>, "callable must be nothrow movable");
    // An empty std::function or a null function pointer leaves us empty, so callers can test us.
    if constexpr (std::is_constructible_v<bool, const Fn&>) {
      if (!static_cast<bool>(f)) return;
    }
    ::new (static_cast<void*>(_buffer)) Fn(std::forward<F>(f));
    _invoke = [](void* p, Args... args) -> R { return (*static_cast<Fn*>(p))(std::forward<Args>(args)...); };
    _manage = [](void* dst, void* src) noexcept {
      Fn* from = static_cast<Fn*>(src);
      if (dst) ::new (dst) Fn(std::move(*from));
      from->~Fn();
    };
  }

  InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  void Reset() noexcept {
    if (_manage) _manage(nullptr, _buffer);
    _invoke = nullptr;
    _manage = nullptr;
  }

  explicit operator bool() const { return _invoke != nullptr; }
  R operator()(Args... args) { return _invoke(_buffer, std::forward<Args>(args)...); }

 private:
  void MoveFrom(InlineFunction& other) noexcept {
    if (!other._invoke) return;
    other._manage(_buffer, other._buffer);
    _invoke = other._invoke;
    _manage = other._manage;
    other._invoke = nullptr;
    other._manage = nullptr;
  }

  // The call pointer leads, so testing for emptiness and calling touch one cache line.
  R (*_invoke)(void*, Args...) = nullptr;
  void (*_manage)(void*, void*) noexcept = nullptr;
  alignas(std::max_align_t) unsigned char _buffer[Capacity];
};

}  // namespace engine
