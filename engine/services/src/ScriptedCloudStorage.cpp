/*
 * Records uploads and queues their completions until FinishNext answers the oldest one.
 */
#include <engine/services/ScriptedCloudStorage.h>

namespace engine {

void ScriptedCloudStorage::PutFile(std::string_view localFile, std::string_view remotePath, Completion done) {
  Record("PutFile", {std::string(localFile), std::string(remotePath)});
  _pending.push_back({std::string(localFile), std::string(remotePath), std::move(done)});
}

bool ScriptedCloudStorage::FinishNext(UploadResult result) {
  if (_pending.empty()) return false;
  // Taken off the queue before its completion runs, so that completion may call PutFile or
  // FinishNext again.
  Upload upload = std::move(_pending.front());
  _pending.erase(_pending.begin());
  if (upload.done) upload.done(result);
  return true;
}

}  // namespace engine
