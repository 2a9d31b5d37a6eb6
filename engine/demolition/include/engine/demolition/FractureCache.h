#pragma once
// Fractures cached per template: a level with many copies of one building fractures it
// once. A fracture runs on the background task queue and its entry is a state to wait on
// frame by frame (pending, then ready or failed) — a loader polls it, or a routine waits
// with WaitUntil([&] { return entry->done(); }).
#include <engine/demolition/Fracture.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace engine {

enum class FractureState : uint8_t { Pending, Ready, Failed };

class FractureEntry {
 public:
  FractureState state() const { return _state; }
  bool done() const { return _state != FractureState::Pending; }
  bool ready() const { return _state == FractureState::Ready; }
  const std::string& source() const { return _source; }
  const FractureSettings& settings() const { return _settings; }
  /// Filled once done: the pieces when ready, the error (naming the source) when failed.
  const FractureResult& result() const { return _result; }

 private:
  friend class FractureCache;
  std::string _source;
  FractureSettings _settings;
  FractureState _state = FractureState::Pending;
  FractureResult _result;
};

class FractureCache {
 public:
  FractureCache() = default;
  FractureCache(const FractureCache&) = delete;
  FractureCache& operator=(const FractureCache&) = delete;

  /// The entry of (source, piece count, seed): the cached one, or a new one whose fracture
  /// starts on a background task (the mesh is copied first, so it need not outlive the
  /// call). A missing or unusable mesh is refused at once: the entry is Failed and the
  /// error, naming `source`, is logged. Entries turn ready or failed in
  /// BackgroundTasks::PumpCompletions, on the main thread.
  std::shared_ptr<const FractureEntry> Request(std::string_view source, const MeshData* mesh,
                                               const FractureSettings& settings = {});
  /// The cached entry, or null.
  std::shared_ptr<const FractureEntry> Find(std::string_view source, const FractureSettings& settings = {}) const;
  /// Fractures started rather than answered from the cache (for tests and the overlay).
  int fracturesStarted() const { return _started; }
  int size() const { return static_cast<int>(_entries.size()); }
  /// Forgets every entry; pending ones still finish into entries their holders keep.
  void Clear() { _entries.clear(); }

 private:
  using Key = std::tuple<std::string, int, uint32_t>;
  std::map<Key, std::shared_ptr<FractureEntry>, std::less<>> _entries;
  int _started = 0;
};

}  // namespace engine
