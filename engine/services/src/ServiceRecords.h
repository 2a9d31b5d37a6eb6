#pragma once
// Private to engine_services: how desktop backends turn calls into outbox records, and the
// few chores they share.
#include <engine/net/HttpRequest.h>
#include <engine/services/Outbox.h>
#include <engine/services/Params.h>
#include <engine/services/Settings.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services_detail {

using Json = nlohmann::ordered_json;

/// {"type": type, "time": milliseconds since 1970}: the time says when it happened, not when sent.
Json NewRecord(std::string_view type);
Json ToJson(const ParamValue& value);
/// An object with the parameters in their order.
Json ToJson(const Params& params);

/// The outbox of `service` in the data folder, sending to the setting "<service>.endpoint".
std::unique_ptr<Outbox> MakeOutbox(const Settings& settings, HttpClient* http, const std::string& service);
/// The double that reads as the float's shortest text: 0.1f gives 0.1, not 0.10000000149011612.
double FloatAsWritten(float value);
std::vector<HttpHeader> BearerHeader(std::string_view secret);
std::string PercentEncode(std::string_view text);

/// Work that must reach the caller on a later frame, never inside the call that started it.
class Deferred {
 public:
  void Add(std::function<void()> call) { _calls.push_back(std::move(call)); }
  /// Calls added while running wait for the next Run.
  void Run() {
    auto calls = std::move(_calls);
    _calls.clear();
    for (auto& c : calls) c();
  }
  bool empty() const { return _calls.empty(); }

 private:
  std::vector<std::function<void()>> _calls;
};

/// Lets a completion that may outlive its owner find out that the owner is gone.
class Lifetime {
 public:
  std::weak_ptr<int> Watch() const { return _token; }

 private:
  std::shared_ptr<int> _token = std::make_shared<int>(0);
};

}  // namespace engine::services_detail
