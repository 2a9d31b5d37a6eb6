#pragma once
// Test backend: uploads wait until the test finishes them, with the outcome it chooses.
#include <engine/services/CallRecorder.h>
#include <engine/services/CloudStorage.h>

#include <string>
#include <vector>

namespace engine {

class ScriptedCloudStorage : public CloudStorage, public CallRecorder {
 public:
  struct Upload {
    std::string localFile;
    std::string remotePath;
    Completion done;
  };

  void PutFile(std::string_view localFile, std::string_view remotePath, Completion done) override;
  bool hasBucket() const override { return bucketConfigured; }

  const std::vector<Upload>& pending() const { return _pending; }
  /// Ends the oldest pending upload with `result`; false when none is pending.
  bool FinishNext(UploadResult result = {UploadStatus::Done, {}});

  bool bucketConfigured = true;

 private:
  std::vector<Upload> _pending;
};

}  // namespace engine
