#pragma once
// Cloud storage over HTTP: PUT of the file's bytes to <storage.bucket>/<remote path>, with
// "Authorization: Bearer <storage.token>" when a token is set.
#include <engine/net/fwd.h>
#include <engine/services/CloudStorage.h>
#include <engine/services/Settings.h>

#include <memory>
#include <string>

namespace engine {

namespace services_detail {
class Deferred;
}

class HttpCloudStorage : public CloudStorage {
 public:
  HttpCloudStorage(const Settings& settings, HttpClient& http);
  ~HttpCloudStorage() override;

  void PutFile(std::string_view localFile, std::string_view remotePath, Completion done) override;
  bool hasBucket() const override { return !_bucket.empty(); }
  /// Delivers the failures found before any request was made.
  void Update(double dt) override;

 private:
  HttpClient& _http;
  std::string _bucket;
  std::string _token;
  std::unique_ptr<services_detail::Deferred> _deferred;
};

}  // namespace engine
