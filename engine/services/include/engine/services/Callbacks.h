#pragma once
// A list of handlers for one notification of a service. Raised in subscription order over a
// snapshot, so a handler may subscribe or unsubscribe while it runs.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Callbacks {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint64_t;

  /// The token is the only way to unsubscribe; 0 is never handed out.
  Token Subscribe(Handler handler) {
    _handlers.emplace_back(++_lastToken, std::move(handler));
    return _lastToken;
  }
  void Unsubscribe(Token token) {
    std::erase_if(_handlers, [token](const auto& h) { return h.first == token; });
  }
  bool empty() const { return _handlers.empty(); }
  size_t size() const { return _handlers.size(); }

  /// For the service that owns the notification.
  void Raise(Args... args) const {
    auto snapshot = _handlers;
    for (auto& [token, handler] : snapshot)
      if (IsSubscribed(token)) handler(args...);
  }

 private:
  bool IsSubscribed(Token token) const {
    return std::any_of(_handlers.begin(), _handlers.end(), [token](const auto& h) { return h.first == token; });
  }

  std::vector<std::pair<Token, Handler>> _handlers;
  Token _lastToken = 0;
};

}  // namespace engine
