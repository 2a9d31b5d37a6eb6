#include <engine/demolition/FractureCache.h>

#include <engine/platform/BackgroundTasks.h>
#include <engine/platform/Log.h>

namespace engine {

std::shared_ptr<const FractureEntry> FractureCache::Request(std::string_view source, const MeshData* mesh,
                                                            const FractureSettings& settings) {
  if (auto cached = Find(source, settings)) return cached;
  auto entry = std::make_shared<FractureEntry>();
  entry->_source = std::string(source);
  entry->_settings = settings;
  _entries.emplace(Key{entry->_source, settings.pieceCount, settings.seed}, entry);

  // Refused on the spot: the caller learns it in the same frame and keeps its intact body.
  FractureStatus status = FractureStatus::Ok;
  if (std::string error = CheckFracturable(mesh, source, &status); !error.empty()) {
    entry->_result.status = status;
    entry->_result.error = std::move(error);
    entry->_state = FractureState::Failed;
    Log::Error(entry->_result.error);
    return entry;
  }

  ++_started;
  // The worker owns its copy of the mesh and its result; the entry changes only on the
  // main thread, in the completion, so readers need no lock.
  auto job = std::make_shared<std::pair<MeshData, FractureResult>>();
  job->first = *mesh;
  BackgroundTasks::Run(
      [job, settings, name = entry->_source] { job->second = FractureMesh(&job->first, settings, name); },
      [job, entry] {
        entry->_result = std::move(job->second);
        if (entry->_result.ok()) {
          entry->_state = FractureState::Ready;
          return;
        }
        // A worker that threw leaves an empty result behind.
        if (entry->_result.error.empty()) entry->_result.error = "Fracture of '" + entry->_source + "': failed";
        entry->_state = FractureState::Failed;
        Log::Error(entry->_result.error + "; the intact body stays");
      });
  return entry;
}

std::shared_ptr<const FractureEntry> FractureCache::Find(std::string_view source, const FractureSettings& settings) const {
  // A key of its own type: libstdc++'s tuples of string_view and string compare only under GCC.
  auto it = _entries.find(std::make_tuple(std::string(source), settings.pieceCount, settings.seed));
  return it == _entries.end() ? nullptr : it->second;
}

}  // namespace engine
