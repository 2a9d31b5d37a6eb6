#pragma once
// Checks for programmer errors: a call the engine can never honour, whatever the content or
// the device does (destroying a Transform, changing an object while the engine walks it).
// Failures that can happen in a correct program — a missing file, a bad answer from the
// network, a damaged save — are not asserts: they are logged and the caller falls back.
//
//   if (!ENGINE_ASSERT(index < size, "index " + std::to_string(index) + " past the end"))
//     return;  // what the release build (and a test's handler) carries on with
//
// The default handler writes "file:line: message" to the log as an assert, then stops a
// debug build (std::abort) so the fault is seen where it happened, and lets a release build
// carry on with the fallback that follows the check. Tests install their own handler to see
// the message without stopping.
#include <functional>
#include <string_view>

namespace engine {

struct AssertFailure {
  const char* condition;
  std::string_view message;
  const char* file;
  int line;
};

using AssertHandler = std::function<void(const AssertFailure&)>;

/// Replaces the handler (an empty one restores the default); returns the previous one.
AssertHandler SetAssertHandler(AssertHandler handler);
/// Logs the failure; aborts in a debug build.
void DefaultAssertHandler(const AssertFailure& failure);

/// Installs a handler for its lifetime (tests).
class ScopedAssertHandler {
 public:
  explicit ScopedAssertHandler(AssertHandler handler) : _previous(SetAssertHandler(std::move(handler))) {}
  ~ScopedAssertHandler() { SetAssertHandler(std::move(_previous)); }
  ScopedAssertHandler(const ScopedAssertHandler&) = delete;
  ScopedAssertHandler& operator=(const ScopedAssertHandler&) = delete;

 private:
  AssertHandler _previous;
};

namespace detail {
void AssertFailed(const char* condition, std::string_view message, const char* file, int line);
}  // namespace detail

}  // namespace engine

/// True when `cond` holds; otherwise reports `msg` (built only on failure) to the handler and
/// yields false, so the caller can fall back once the handler returns.
#define ENGINE_ASSERT(cond, msg) \
  (static_cast<bool>(cond) ? true : (::engine::detail::AssertFailed(#cond, (msg), __FILE__, __LINE__), false))
