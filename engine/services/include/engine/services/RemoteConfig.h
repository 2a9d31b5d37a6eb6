#pragma once
// Remote configuration: text values by key, known some time after start.
#include <engine/services/Callbacks.h>
#include <engine/services/Service.h>

#include <string>
#include <string_view>

namespace engine {

class RemoteConfig : public Service {
 public:
  /// The value for `key`, or `fallback` while (or if) none is known.
  virtual std::string GetValue(std::string_view key, std::string_view fallback) const = 0;
  /// True once the values are settled, whether or not any arrived.
  virtual bool isReady() const = 0;

  /// Raised once, on the main thread, when isReady becomes true. Not raised for late subscribers:
  /// check isReady first.
  Callbacks<> ready;
};

}  // namespace engine
