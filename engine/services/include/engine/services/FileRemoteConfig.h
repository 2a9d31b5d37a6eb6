#pragma once
// Remote configuration on desktop: values from <data>/remote_config.json (a JSON object) and,
// when "remoteConfig.endpoint" is set, from a GET of that address (its values win). Ready on
// the first Update without an endpoint, else when the answer (or its failure) arrives; a
// broken file or answer is reported and leaves the other source's values in place.
#include <engine/net/fwd.h>
#include <engine/services/RemoteConfig.h>
#include <engine/services/Settings.h>

#include <map>
#include <memory>
#include <string>

namespace engine {

namespace services_detail {
class Lifetime;
}

class FileRemoteConfig : public RemoteConfig {
 public:
  FileRemoteConfig(const Settings& settings, HttpClient* http);
  ~FileRemoteConfig() override;

  std::string GetValue(std::string_view key, std::string_view fallback) const override;
  bool isReady() const override { return _ready; }
  void Update(double dt) override;

  static constexpr std::string_view FileName = "remote_config.json";

 private:
  void Merge(const std::string& text, const std::string& source);
  void BecomeReady();

  HttpClient* _http;
  std::string _endpoint;
  std::map<std::string, std::string, std::less<>> _values;
  bool _started = false;
  bool _ready = false;
  bool _answered = false;
  std::unique_ptr<services_detail::Lifetime> _lifetime;
};

}  // namespace engine
