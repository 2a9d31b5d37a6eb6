#include <engine/services/Outbox.h>
#include <engine/net/HttpClient.h>
#include <engine/net/NetworkReachability.h>
#include <engine/platform/JsonLimits.h>
#include <engine/platform/Log.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

constexpr const char* EventIdKey = "eventId";

// The file is read back at every start, and a server parses every batch.
constexpr JsonLimits EventLimits{.maxBytes = 1 << 20, .maxDepth = 64};

// The parsed event when `line` is one JSON object on one line within the limits.
std::optional<nlohmann::json> ParseEventLine(std::string_view line) {
  if (line.empty() || line.find('\n') != std::string_view::npos) return std::nullopt;
  if (!CheckJsonLimits(line, EventLimits).empty()) return std::nullopt;
  auto j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

bool IsEventLine(std::string_view line) { return ParseEventLine(line).has_value(); }

// A kill between the server's 2xx and the file's rewrite sends a batch again; the receiver
// drops what it has seen by this id. Random per run, counted within it.
std::string NextEventId() {
  static const std::string run = [] {
    std::random_device device;
    std::mt19937_64 bits((static_cast<uint64_t>(device()) << 32) ^ device() ^
                         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits()));
    return std::string(text);
  }();
  static std::atomic<uint64_t> counter{0};
  return run + "-" + std::to_string(++counter);
}

// The event with its id as the last member; the caller's text is otherwise kept as it was.
std::string WithEventId(std::string_view line, const nlohmann::json& event) {
  if (event.contains(EventIdKey)) return std::string(line);
  const size_t close = line.rfind('}');
  std::string out(line.substr(0, close));
  out += event.empty() ? "\"" : ",\"";
  out += EventIdKey;
  out += "\":\"" + NextEventId() + "\"}";
  return out;
}

// Answers that say the batch itself is wrong: sending it again can never succeed. Anything
// else (auth, a missing endpoint, throttling, server errors) may pass later and is retried.
bool RejectedAsMalformed(const HttpOperation& op) {
  if (op.isNetworkError()) return false;
  const long code = op.responseCode();
  return code == 400 || code == 413 || code == 415 || code == 422;
}

using WriteCall = std::function<long(int, const char*, size_t)>;

bool WriteAll(int fd, std::string_view data, const WriteCall& write = {}) {
  while (!data.empty()) {
    long n = write ? write(fd, data.data(), data.size()) : ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The newest `maxBytes` of the file, from the first line that starts inside them; `skipped`
// tells how many bytes before that were left unread.
std::string ReadNewest(const std::string& path, size_t maxBytes, size_t* skipped) {
  *skipped = 0;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const auto size = static_cast<size_t>(std::max<std::streamoff>(0, in.tellg()));
  if (maxBytes == 0 || size <= maxBytes) {
    in.seekg(0);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // One byte more, to see whether the first byte read starts a line.
  size_t from = size - maxBytes - 1;
  std::string text(maxBytes + 1, '\0');
  in.seekg(static_cast<std::streamoff>(from));
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  size_t start = std::min(text.find('\n'), text.size() - 1) + 1;
  *skipped = from + start;
  return text.substr(start);
}

std::vector<std::string> SplitLines(const std::string& text, bool* tornTail) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
    lines.emplace_back(text, start, nl - start);
    start = nl + 1;
  }
  if (tornTail) *tornTail = start < text.size();
  return lines;
}

}  // namespace

struct Outbox::State {
  std::string service;
  std::string path;
  HttpClient* http = nullptr;
  OutboxOptions options;
  int fd = -1;
  // Where the last whole line ends (-1: not known), and whether anything follows it.
  off_t wholeLength = 0;
  bool tornTail = false;
  size_t pending = 0;
  HttpOperationPtr sending;
  size_t sendingCount = 0;
  double retryIn = 0;
  double nextDelay = 0;
  // While a rejected batch is searched for its bad events: the smaller batch size; 0 otherwise.
  size_t probeSize = 0;
  size_t droppedMalformed = 0;

  ~State() {
    if (sending) sending->Abort();
    if (fd >= 0) ::close(fd);
  }

  bool OpenForAppend() {
    if (fd >= 0) ::close(fd);
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
      Log::Warning("Outbox " + service + ": cannot open " + path + ": " + std::strerror(errno));
      return false;
    }
    wholeLength = EndIfWhole();
    tornTail = wholeLength < 0;
    return true;
  }

  off_t EndIfWhole() const {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    if (st.st_size == 0) return 0;
    char last = 0;
    return ::pread(fd, &last, 1, st.st_size - 1) == 1 && last == '\n' ? st.st_size : -1;
  }

  // After a refused write the file may end in part of a line; the next event appended to it
  // would merge with it and be dropped as damaged on the next start.
  bool CutBackToWholeLine() {
    if (tornTail && wholeLength >= 0 && ::ftruncate(fd, wholeLength) == 0 && ::fsync(fd) == 0) tornTail = false;
    return !tornTail;
  }

  // Temp file, fsync, rename, fsync of the folder: the file is the old one or the new one.
  bool Rewrite(const std::vector<std::string>& lines, size_t from) {
    std::string text;
    for (size_t i = from; i < lines.size(); ++i) text += lines[i] + '\n';
    std::string temp = path + ".tmp";
    int t = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = t >= 0 && WriteAll(t, text, options.write) && ::fsync(t) == 0;
    if (t >= 0) ok = ::close(t) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
      std::remove(temp.c_str());
      Log::Warning("Outbox " + service + ": cannot rewrite " + path + ": " + std::strerror(errno));
      return false;
    }
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (int d = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
      ::fsync(d);
      ::close(d);
    }
    pending = lines.size() - from;
    return OpenForAppend();
  }

  void Load() {
    bool torn = false;
    size_t skipped = 0;
    std::vector<std::string> lines = SplitLines(ReadNewest(path, options.maxBytes, &skipped), &torn);
    size_t before = lines.size();
    std::erase_if(lines, [](const std::string& l) { return !IsEventLine(l); });
    size_t dropped = before - lines.size() + (torn ? 1 : 0);
    pending = lines.size();
    if (skipped > 0)
      Log::Warning("Outbox " + service + ": " + path + " is larger than the " + std::to_string(options.maxBytes) +
                   " bytes kept; dropped its oldest " + std::to_string(skipped) + " bytes");
    if (dropped > 0)
      Log::Warning("Outbox " + service + ": dropped " + std::to_string(dropped) + " damaged line(s) from " + path);
    if (dropped > 0 || skipped > 0) {
      Rewrite(lines, 0);
    } else {
      OpenForAppend();
    }
  }

  std::vector<std::string> ReadAll() const { return SplitLines(ReadText(path), nullptr); }

  void StartBatch(const std::shared_ptr<State>& self) {
    std::vector<std::string> lines = ReadAll();
    const size_t batch = std::max<size_t>(1, options.batchSize);
    sendingCount = std::min(lines.size(), probeSize > 0 ? std::min(probeSize, batch) : batch);
    std::string body = "[";
    for (size_t i = 0; i < sendingCount; ++i) body += (i ? "," : "") + lines[i];
    body += "]";
    HttpRequest r = HttpPost(options.endpoint, std::move(body), options.headers);
    r.headers.push_back({"Content-Type", "application/json"});
    r.timeoutSeconds = options.timeoutSeconds;
    std::weak_ptr<State> weak = self;
    sending = http->Send(std::move(r), [weak](const HttpOperation& op) {
      if (auto s = weak.lock()) s->BatchEnded(op);
    });
  }

  void BatchEnded(const HttpOperation& op) {
    sending.reset();
    if (op.succeeded()) {
      // Remove by count from the front: events appended while the batch flew stay queued.
      Rewrite(ReadAll(), sendingCount);
      nextDelay = 0;
      return;
    }
    if (RejectedAsMalformed(op)) {
      // Halve the batch until the event the server refuses stands alone, then drop it: the
      // rest of the queue must not wait behind it for ever.
      if (sendingCount > 1) {
        probeSize = std::max<size_t>(1, sendingCount / 2);
        Log::Warning("Outbox " + service + ": the server refused a batch of " + std::to_string(sendingCount) +
                     " event(s) (HTTP " + std::to_string(op.responseCode()) + "); sending " +
                     std::to_string(probeSize) + " at a time to find the bad one(s)");
        return;
      }
      Rewrite(ReadAll(), 1);
      probeSize = 0;
      ++droppedMalformed;
      Log::Warning("Outbox " + service + ": dropped an event the server refused as malformed (HTTP " +
                   std::to_string(op.responseCode()) + "); " + std::to_string(droppedMalformed) +
                   " dropped this run");
      return;
    }
    nextDelay = nextDelay <= 0 ? options.firstRetrySeconds : std::min(options.maxRetrySeconds, nextDelay * 2);
    retryIn = nextDelay;
    std::string why = op.isNetworkError() ? "network error" : "HTTP " + std::to_string(op.responseCode());
    Log::Warning("Outbox " + service + ": " + std::to_string(sendingCount) + " event(s) not delivered (" + why +
                 "); next try in " + std::to_string(static_cast<int>(nextDelay)) + " s");
  }
};

Outbox::Outbox(std::string folder, std::string service, HttpClient* http, OutboxOptions options)
    : _state(std::make_shared<State>()) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  _state->service = std::move(service);
  _state->path = (std::filesystem::path(folder) / (_state->service + ".jsonl")).string();
  _state->http = http;
  _state->options = std::move(options);
  _state->Load();
}

Outbox::~Outbox() = default;

bool Outbox::Append(std::string_view eventText) {
  State& s = *_state;
  const std::optional<nlohmann::json> event = ParseEventLine(eventText);
  if (!event) {
    Log::Warning("Outbox " + s.service + ": refused an event that is not a one-line JSON object within " +
                 std::to_string(EventLimits.maxBytes) + " bytes and " + std::to_string(EventLimits.maxDepth) +
                 " levels");
    return false;
  }
  if (s.fd < 0 && !s.OpenForAppend()) return false;
  const std::string withId = s.options.stampEventIds ? WithEventId(eventText, *event) : std::string(eventText);
  const std::string_view jsonObject = withId;
  // While a batch flies its events must stay at the front: trim on a later append.
  const size_t maxBytes = s.options.maxBytes;
  const bool tooMany = s.options.maxEvents > 0 && s.pending >= s.options.maxEvents;
  const bool tooLarge = maxBytes > 0 && s.wholeLength >= 0 &&
                        static_cast<size_t>(s.wholeLength) + jsonObject.size() + 1 > maxBytes;
  if ((tooMany || tooLarge) && !s.sending) {
    std::vector<std::string> lines = s.ReadAll();
    size_t drop = 0;
    if (tooMany)
      drop = std::max<size_t>(1, s.options.maxEvents / 10) +
             (lines.size() > s.options.maxEvents ? lines.size() - s.options.maxEvents : 0);
    if (tooLarge) {
      // Room for the new event and a tenth more, so that not every append rewrites the file.
      size_t kept = static_cast<size_t>(s.wholeLength);
      size_t fits = maxBytes - std::min(maxBytes, maxBytes / 10 + jsonObject.size() + 1);
      size_t byBytes = 0;
      while (byBytes < lines.size() && kept > fits) kept -= lines[byBytes++].size() + 1;
      drop = std::max(drop, byBytes);
    }
    drop = std::min(drop, lines.size());
    Log::Warning("Outbox " + s.service + ": full (" + std::to_string(lines.size()) + " events, " +
                 std::to_string(s.wholeLength) + " bytes); dropped the oldest " + std::to_string(drop));
    s.Rewrite(lines, drop);
  }
  std::string line;
  // A fragment that cannot be cut off still gets a line of its own, dropped alone on load.
  if (!s.CutBackToWholeLine()) line += '\n';
  line += jsonObject;
  line += '\n';
  if (!WriteAll(s.fd, line, s.options.write) || ::fsync(s.fd) != 0) {
    int error = errno;
    s.tornTail = true;
    s.CutBackToWholeLine();
    Log::Warning("Outbox " + s.service + ": cannot write to " + s.path + ": " + std::strerror(error));
    return false;
  }
  s.wholeLength = s.EndIfWhole();
  s.tornTail = s.wholeLength < 0;
  ++s.pending;
  return true;
}

void Outbox::Update(double dt) {
  State& s = *_state;
  if (s.retryIn > 0) s.retryIn = std::max(0.0, s.retryIn - dt);
  if (!s.http || s.options.endpoint.empty() || s.sending || s.retryIn > 0 || s.pending == 0) return;
  if (!NetworkReachability::IsReachable()) return;  // no point counting failures while offline
  s.StartBatch(_state);
}

void Outbox::SetHeaders(std::vector<HttpHeader> headers) { _state->options.headers = std::move(headers); }

size_t Outbox::pendingCount() const { return _state->pending; }
size_t Outbox::droppedMalformedCount() const { return _state->droppedMalformed; }
std::vector<std::string> Outbox::ReadPending() const { return _state->ReadAll(); }
bool Outbox::isSending() const { return _state->sending != nullptr; }
double Outbox::retryIn() const { return _state->retryIn; }
const std::string& Outbox::path() const { return _state->path; }

}  // namespace engine
