#pragma once
// Multicast callback. Raised synchronously in subscription order; does nothing
// without subscribers. Handlers may subscribe or unsubscribe during a raise:
// new handlers wait for the next raise, removed ones are skipped at once.
// A member handler is identified by (object, member function), so a
// Subscribe/Unsubscribe pair in enabled/disabled callbacks leaves exactly one.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Token for unsubscribing a lambda.
struct EventToken {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <class C, class M>
  void Subscribe(C* obj, M method) {
    Handler h = MakeMember(obj, method);
    for (auto& e : _handlers)
      if (e.live && e.SameMember(h)) return;  // already subscribed
    _handlers.push_back(std::move(h));
  }

  template <class C, class M>
  void Unsubscribe(C* obj, M method) {
    Handler h = MakeMember(obj, method);
    for (auto& e : _handlers)
      if (e.live && e.SameMember(h)) {
        Remove(e);
        return;
      }
  }

  EventToken Subscribe(std::function<void(Args...)> fn) {
    Handler h;
    h.token = ++_nextToken;
    h.fn = std::make_shared<std::function<void(Args...)>>(std::move(fn));
    _handlers.push_back(std::move(h));
    return {_nextToken};
  }

  void Unsubscribe(EventToken t) {
    for (auto& e : _handlers)
      if (e.live && e.token == t.id) {
        Remove(e);
        return;
      }
  }

  /// Drops every handler bound to `obj` (used when an object is destroyed).
  void UnsubscribeAll(const void* obj) {
    for (auto& e : _handlers)
      if (e.live && e.obj == obj) Remove(e);
  }
  void Clear() {
    for (auto& e : _handlers) Remove(e);
  }

  bool HasSubscribers() const {
    for (auto& e : _handlers)
      if (e.live) return true;
    return false;
  }
  int SubscriberCount() const {
    int n = 0;
    for (auto& e : _handlers) n += e.live ? 1 : 0;
    return n;
  }

  void Raise(Args... args) {
    if (_handlers.empty()) return;
    ++_depth;
    const size_t n = _handlers.size();  // handlers added during the raise wait
    for (size_t i = 0; i < n; ++i) {
      if (!_handlers[i].live) continue;
      // Copy the call data: the vector may grow (and move) inside the call.
      Handler& h = _handlers[i];
      if (h.thunk) {
        auto thunk = h.thunk;
        void* obj = h.obj;
        alignas(16) unsigned char buf[sizeof(h.method)];
        std::memcpy(buf, h.method, sizeof(buf));
        thunk(obj, buf, args...);
      } else {
        auto fn = h.fn;  // keeps the callable alive even if the vector moves
        (*fn)(args...);
      }
    }
    if (--_depth == 0 && _dead) Compact();
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  using Thunk = void (*)(void* obj, const void* method, Args&... args);
  struct Handler {
    void* obj = nullptr;
    alignas(16) unsigned char method[16] = {};
    Thunk thunk = nullptr;
    std::shared_ptr<std::function<void(Args...)>> fn;
    uint64_t token = 0;
    bool live = true;
    bool SameMember(const Handler& o) const {
      return thunk && obj == o.obj && thunk == o.thunk && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
  };

  template <class C, class M>
  static Handler MakeMember(C* obj, M method) {
    static_assert(sizeof(M) <= 16, "member pointer too large");
    Handler h;
    h.obj = const_cast<void*>(static_cast<const void*>(obj));
    std::memcpy(h.method, &method, sizeof(M));
    h.thunk = [](void* o, const void* m, Args&... args) {
      M mp;
      std::memcpy(&mp, m, sizeof(M));
      (static_cast<C*>(o)->*mp)(args...);
    };
    return h;
  }

  void Remove(Handler& h) {
    h.live = false;
    if (_depth > 0) {
      _dead = true;
    } else {
      Compact();
    }
  }
  void Compact() {
    std::erase_if(_handlers, [](const Handler& h) { return !h.live; });
    _dead = false;
  }

  std::vector<Handler> _handlers;
  uint64_t _nextToken = 0;
  int _depth = 0;
  bool _dead = false;
};

}  // namespace engine
