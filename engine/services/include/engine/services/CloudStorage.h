#pragma once
// Cloud storage: puts a local file at a path of the game's bucket.
#include <engine/services/Service.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class UploadStatus { Done, Faulted, Cancelled };

struct UploadResult {
  UploadStatus status = UploadStatus::Faulted;
  /// Why it did not succeed; empty when Done.
  std::string error;
  bool ok() const { return status == UploadStatus::Done; }
};

class CloudStorage : public Service {
 public:
  using Completion = std::function<void(const UploadResult&)>;

  /// Uploads `localFile` (a path or a "file://" address) to `remotePath` inside the bucket
  /// ("logs/<device>/<name>"). `done` runs exactly once, on the main thread, never inside
  /// this call, whatever the outcome.
  virtual void PutFile(std::string_view localFile, std::string_view remotePath, Completion done) = 0;
  /// False when no bucket is configured: every upload then fails with a clear error.
  virtual bool hasBucket() const = 0;
};

}  // namespace engine
