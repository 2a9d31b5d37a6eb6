/*
 * Serves string settings from a local JSON file, overlaid by one optional fetch from an endpoint.
 * The constructor loads the file, so GetValue works at once; the first Update starts the fetch,
 * and a later one raises ready after it has ended, well or badly. Without an endpoint or client,
 * ready is raised on the first Update.
 */
#include <engine/services/FileRemoteConfig.h>
#include <engine/net/HttpClient.h>
#include <engine/platform/JsonLimits.h>
#include <engine/platform/Log.h>

#include "ServiceRecords.h"

#include <filesystem>

namespace engine {
namespace {

// Values that are themselves JSON are kept as their text, which printing builds by recursion.
constexpr JsonLimits ConfigLimits{.maxBytes = 1 << 20, .maxDepth = 64};

}  // namespace

FileRemoteConfig::FileRemoteConfig(const Settings& settings, HttpClient* http)
    : _http(http),
      _endpoint(settings.GetString("remoteConfig.endpoint")),
      _lifetime(std::make_unique<services_detail::Lifetime>()) {
  auto path = std::filesystem::path(settings.dataFolder()) / FileName;
  std::string text;
  if (ReadJsonFile(path.string(), ConfigLimits, text)) Merge(text, path.string());
}

FileRemoteConfig::~FileRemoteConfig() = default;

void FileRemoteConfig::Merge(const std::string& text, const std::string& source) {
  // Limits are checked before parsing, since the values kept as text are printed by recursion.
  if (std::string refused = CheckJsonLimits(text, ConfigLimits); !refused.empty()) {
    Log::Warning("Remote config: " + source + " is refused (" + refused + "); its values are ignored");
    return;
  }
  // With exceptions off, bad JSON comes back as a discarded value.
  auto root = services_detail::Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    // A warning, not an error: the game runs on its defaults and must not end over this.
    Log::Warning("Remote config: " + source + " is not a JSON object; its values are ignored");
    return;
  }
  // Later merges overwrite equal keys and leave the others, so the endpoint wins over the file.
  // Strings are stored without quotes; other values as their JSON text, so 3 becomes "3" and null
  // becomes "null".
  for (auto it = root.begin(); it != root.end(); ++it)
    _values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
}

std::string FileRemoteConfig::GetValue(std::string_view key, std::string_view fallback) const {
  auto it = _values.find(key);
  return it != _values.end() ? it->second : std::string(fallback);
}

void FileRemoteConfig::BecomeReady() {
  // Once _answered is set, every Update comes here; the guard keeps ready to a single raise.
  if (_ready) return;
  _ready = true;
  ready.Raise();
}

void FileRemoteConfig::Update(double) {
  if (!_started) {
    _started = true;
    if (_endpoint.empty() || !_http) return BecomeReady();
    std::weak_ptr<int> alive = _lifetime->Watch();
    HttpRequest request = HttpGet(_endpoint);
    request.maxBodyBytes = ConfigLimits.maxBytes;
    _http->Send(std::move(request), [this, alive](const HttpOperation& op) {
      // The answer may arrive after this object is gone, so the token is tested before any member
      // is touched.
      if (alive.expired()) return;
      if (op.succeeded())
        Merge(op.body(), "the endpoint's answer");
      else
        Log::Warning("Remote config: fetch failed (" + op.error() + "); using local values");
      // Set on failure too, so that waiting code is released with the local values.
      _answered = true;
    });
    return;
  }
  if (_answered) BecomeReady();
}

}  // namespace engine
