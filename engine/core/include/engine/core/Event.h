#pragma once
// Multicast callback. Raised synchronously in subscription order; does nothing
// without subscribers. Handlers may subscribe or unsubscribe during a raise:
// new handlers wait for the next raise, removed ones are skipped at once.
//
// Only the owner raises: `Event<Owner, Args...>` lets `Owner` call Raise, and
// everyone else sees the subscribing side, `EventSink<Args...>` (what an
// interface hands out). A member handler is identified by (object, member
// function), so a Subscribe/Unsubscribe pair in enabled/disabled callbacks
// leaves exactly one. Connect returns a Connection that ends the subscription
// when it goes, and is harmless if the event went first.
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

namespace detail {
// Shared by an event and its connections; `sink` is cleared when the event dies,
// so a connection never reaches through a dangling pointer.
struct EventLink {
  void* sink = nullptr;
  void (*end)(void* sink, uint64_t id) = nullptr;
};
}  // namespace detail

/// A subscription that ends itself when destroyed or reassigned (move-only).
class [[nodiscard]] Connection {
 public:
  Connection() = default;
  Connection(Connection&& o) noexcept : _link(std::move(o._link)), _id(o._id) { o._id = 0; }
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      _link = std::move(o._link);
      _id = o._id;
      o._id = 0;
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  /// Ends the subscription now; nothing happens if it already ended or its event is gone.
  void Disconnect() {
    if (_link && _link->sink) _link->end(_link->sink, _id);
    _link.reset();
    _id = 0;
  }
  /// True while the subscription is in place (its event still exists).
  explicit operator bool() const { return _link && _link->sink; }

 private:
  template <class... Args>
  friend class EventSink;
  Connection(std::shared_ptr<detail::EventLink> link, uint64_t id) : _link(std::move(link)), _id(id) {}

  std::shared_ptr<detail::EventLink> _link;
  uint64_t _id = 0;
};

/// The subscribing side of an event.
template <class... Args>
class EventSink {
 public:
  EventSink(const EventSink&) = delete;
  EventSink& operator=(const EventSink&) = delete;

  template <class C, class M>
  void Subscribe(C* obj, M method) {
    Handler h = MakeMember(obj, method);
    for (auto& e : _handlers)
      if (e.live && !e.connected && e.SameMember(h)) return;  // already subscribed
    h.id = ++_lastId;
    _handlers.push_back(std::move(h));
  }

  template <class C, class M>
  void Unsubscribe(C* obj, M method) {
    Handler h = MakeMember(obj, method);
    for (auto& e : _handlers)
      if (e.live && !e.connected && e.SameMember(h)) {
        Remove(e);
        return;
      }
  }

  EventToken Subscribe(std::function<void(Args...)> fn) { return {Add(std::move(fn)).id}; }

  void Unsubscribe(EventToken t) {
    for (auto& e : _handlers)
      if (e.live && !e.connected && e.id == t.id) {
        Remove(e);
        return;
      }
  }

  /// Subscribes for as long as the returned connection lives. Each connection is
  /// its own subscription: Unsubscribe never ends it, only the connection does.
  template <class C, class M>
  Connection Connect(C* obj, M method) {
    Handler h = MakeMember(obj, method);
    h.id = ++_lastId;
    h.connected = true;
    _handlers.push_back(std::move(h));
    return {Link(), _lastId};
  }
  Connection Connect(std::function<void(Args...)> fn) {
    Handler& h = Add(std::move(fn));
    h.connected = true;
    return {Link(), h.id};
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

 protected:
  EventSink() = default;
  ~EventSink() {
    if (_link) _link->sink = nullptr;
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

 private:
  using Thunk = void (*)(void* obj, const void* method, Args&... args);
  struct Handler {
    void* obj = nullptr;
    alignas(16) unsigned char method[16] = {};
    Thunk thunk = nullptr;
    std::shared_ptr<std::function<void(Args...)>> fn;
    uint64_t id = 0;
    bool live = true;
    bool connected = false;  // owned by a Connection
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

  Handler& Add(std::function<void(Args...)> fn) {
    Handler h;
    h.id = ++_lastId;
    h.fn = std::make_shared<std::function<void(Args...)>>(std::move(fn));
    _handlers.push_back(std::move(h));
    return _handlers.back();
  }

  std::shared_ptr<detail::EventLink> Link() {
    if (!_link) {
      _link = std::make_shared<detail::EventLink>();
      _link->sink = this;
      _link->end = [](void* sink, uint64_t id) { static_cast<EventSink*>(sink)->End(id); };
    }
    return _link;
  }
  void End(uint64_t id) {
    for (auto& e : _handlers)
      if (e.live && e.id == id) {
        Remove(e);
        return;
      }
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
  std::shared_ptr<detail::EventLink> _link;  // made by the first Connect
  uint64_t _lastId = 0;
  int _depth = 0;
  bool _dead = false;
};

/// An event raised only by `Owner`; declare it as a member of the owner:
///   engine::Event<LevelEvents> LevelStarted;   // LevelStarted.Raise() inside LevelEvents
/// Friendship is not inherited: an interface whose implementations raise its events
/// gives them a protected helper that raises on their behalf.
template <class Owner, class... Args>
class Event : public EventSink<Args...> {
 public:
  Event() = default;

 private:
  friend Owner;
  using EventSink<Args...>::Raise;
};

}  // namespace engine
