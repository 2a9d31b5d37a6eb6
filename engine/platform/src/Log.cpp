/*
 * Sends each log line to stderr and to the registered listeners, after repairing its UTF-8 and
 * passing it through an optional filter. Write does the work for all severities, under one
 * recursive lock, so listeners run one message at a time and may log or change the listener list
 * themselves.
 */
#include <engine/platform/Log.h>
#include <engine/platform/Utf8.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Entry {
  uint64_t id;
  Log::Listener fn;
};

struct State {
  std::recursive_mutex mutex;  // background tasks may log too
  std::vector<std::shared_ptr<const Entry>> listeners;
  // One snapshot per nesting level (a listener may log), kept with its room so that a
  // message reaches the heap only where a listener itself allocates.
  std::deque<std::vector<std::shared_ptr<const Entry>>> snapshots;
  size_t depth = 0;
  uint64_t nextId = 1;
  Log::Filter filter;
  bool echo = true;
  int errors = 0;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Message: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Exception: return "Exception";
    case LogType::Assert: return "Assert";
  }
  return "Log";
}

void Log::Message(std::string_view t) { Write(LogType::Message, t); }
void Log::Warning(std::string_view t) { Write(LogType::Warning, t); }
void Log::Error(std::string_view t) { Write(LogType::Error, t); }
void Log::Exception(std::string_view t, std::string_view st) { Write(LogType::Exception, t, st); }

// The result points into either text or scratch, so both must outlive it. Text that is valid and
// left alone by the filter is not copied.
std::string_view Log::Clean(std::string_view text, std::string& scratch) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  std::string_view out = text;
  if (!IsValidUtf8(text)) {
    scratch = ValidUtf8(text);
    out = scratch;
  }
  if (s.filter) {
    // The filter gets its own output string because its input may already be a view of scratch.
    std::string filtered;
    if (s.filter(out, filtered)) {
      scratch = std::move(filtered);
      out = scratch;
    }
  }
  return out;
}

std::string Log::Clean(std::string_view text) {
  std::string scratch;
  return std::string(Clean(text, scratch));
}

void Log::SetFilter(Filter filter) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.filter = std::move(filter);
}

void Log::Write(LogType type, std::string_view rawText, std::string_view rawStackTrace) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  std::string textScratch, stackScratch;
  const std::string_view text = Clean(rawText, textScratch);
  const std::string_view stackTrace = rawStackTrace.empty() ? rawStackTrace : Clean(rawStackTrace, stackScratch);
  // Errors, exceptions and asserts count; messages and warnings do not.
  if (type != LogType::Message && type != LogType::Warning) ++s.errors;
  if (s.echo) {
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(text.size()), text.data());
    if (!stackTrace.empty())
      std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
  }
  // A listener may add or remove listeners (or log) while we walk: walk a copy.
  if (s.snapshots.size() <= s.depth) s.snapshots.emplace_back();
  // Growing a deque at its end leaves references to its elements valid, so a nested Write can add
  // a level while this one is still walking. The outer call uses snapshots[0], a listener logging
  // from it uses snapshots[1].
  std::vector<std::shared_ptr<const Entry>>& snapshot = s.snapshots[s.depth];
  snapshot.assign(s.listeners.begin(), s.listeners.end());
  // Restores the depth even if a listener throws. Clearing drops the references but keeps the
  // vector's room for the next message.
  struct Level {
    State& s;
    std::vector<std::shared_ptr<const Entry>>& snapshot;
    ~Level() {
      snapshot.clear();
      --s.depth;
    }
  } level{s, snapshot};
  ++s.depth;
  // The shared pointers keep an entry alive through the walk, so a listener removed meanwhile
  // still gets this message, and one added meanwhile starts with the next.
  for (const auto& e : snapshot) e->fn(text, stackTrace, type);
}

uint64_t Log::AddListener(Listener listener) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.listeners.push_back(std::make_shared<const Entry>(Entry{s.nextId, std::move(listener)}));
  return s.nextId++;
}

void Log::RemoveListener(uint64_t id) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // An unknown id removes nothing.
  std::erase_if(s.listeners, [id](const std::shared_ptr<const Entry>& e) { return e->id == id; });
}

void Log::SetConsoleEcho(bool on) { S().echo = on; }
int Log::ErrorCount() { return S().errors; }
void Log::ResetErrorCount() { S().errors = 0; }

}  // namespace engine
