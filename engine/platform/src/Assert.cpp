#include <engine/platform/Assert.h>
#include <engine/platform/Log.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace engine {
namespace {

struct State {
  std::mutex mutex;  // a background task may fail a check too
  AssertHandler handler;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  AssertHandler previous = std::move(s.handler);
  s.handler = std::move(handler);
  return previous;
}

void DefaultAssertHandler(const AssertFailure& f) {
  std::string text = std::string(f.file) + ":" + std::to_string(f.line) + ": " + std::string(f.message) + " (" +
                     f.condition + ")";
  Log::Write(LogType::Assert, text);
#ifndef NDEBUG
  // Tests and tools often turn the log's console echo off: say why we stop regardless.
  std::fprintf(stderr, "[Assert] %s\n", text.c_str());
  std::fflush(stderr);
  std::abort();
#endif
}

namespace detail {

void AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
  AssertHandler handler;
  {
    State& s = S();
    std::lock_guard lock(s.mutex);
    handler = s.handler;  // a copy: the handler may install another one
  }
  const AssertFailure failure{condition, message, file, line};
  if (handler) handler(failure);
  else DefaultAssertHandler(failure);
}

}  // namespace detail

}  // namespace engine
