#pragma once
// A service's durable queue of events: one JSON object per line in <folder>/<service>.jsonl,
// synced to disk before Append returns, so a kill loses nothing that was appended. With an
// endpoint the oldest events go out in batches (POST of a JSON array) and leave the file only
// after a 2xx answer; failures retry with a doubling delay. With `stampEventIds` every event
// carries an "eventId" (added on append unless it has one) so a receiver can drop a batch it
// sees twice: a kill after the answer and before the file is rewritten sends it again. A batch refused as
// malformed (400, 413, 415, 422) is split until the refused event stands alone, and that one
// is dropped with a warning; every other failure keeps its events for the next try.
#include <engine/net/HttpRequest.h>
#include <engine/net/fwd.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct OutboxOptions {
  /// Where batches are POSTed; empty keeps events on disk only.
  std::string endpoint;
  /// Extra request headers (for example the service's authorisation).
  std::vector<HttpHeader> headers;
  /// Events per request; typical 20-100.
  size_t batchSize = 50;
  /// Delay after the first failed send, in seconds; doubles per failure up to maxRetrySeconds.
  double firstRetrySeconds = 2.0;
  double maxRetrySeconds = 300.0;
  double timeoutSeconds = 30.0;
  /// Adds a unique "eventId" member to each appended event that has none.
  bool stampEventIds = false;
  /// Most events kept on disk; past it the oldest tenth is dropped (with a warning), so a
  /// device that stays offline never fills its storage.
  size_t maxEvents = 20000;
  /// Most bytes kept on disk, the same way: the file is read whole at start and per batch.
  size_t maxBytes = 16u << 20;
  /// Stands in for the system's write(2) on the outbox file, so tests can fail a write
  /// part-way (a full disk); same contract: bytes written, or -1 with errno set.
  std::function<long(int fd, const char* data, size_t size)> write;
};

class Outbox {
 public:
  /// Opens or creates the file. A torn last line (a kill in mid-write) or a damaged line is
  /// dropped with a warning, so one bad line can never block every later batch; of a file
  /// past `maxBytes` only the newest events are read.
  Outbox(std::string folder, std::string service, HttpClient* http = nullptr, OutboxOptions options = {});
  /// A batch in flight is abandoned; its events stay in the file for the next run.
  ~Outbox();
  Outbox(const Outbox&) = delete;
  Outbox& operator=(const Outbox&) = delete;

  /// Appends one event, a JSON object on one line. False (and a warning) if it is not one or
  /// the disk refused it; a refused write is cut back off the file, so the next event
  /// starts on a line of its own.
  bool Append(std::string_view jsonObject);
  /// Replaces the extra request headers, for a key that is only known after start.
  void SetHeaders(std::vector<HttpHeader> headers);
  /// Starts the next batch when one is due; call once per frame. `dt` in seconds.
  void Update(double dt);

  size_t pendingCount() const;
  /// Events dropped this run because the server refused them as malformed.
  size_t droppedMalformedCount() const;
  /// The events still on disk, oldest first.
  std::vector<std::string> ReadPending() const;
  bool isSending() const;
  /// Seconds until the next try after a failure; 0 when nothing waits.
  double retryIn() const;
  const std::string& path() const;

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace engine
