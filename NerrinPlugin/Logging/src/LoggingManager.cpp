#include <NerrinPlugin/Logging/LoggingManager.h>

#include <NerrinPlugin/Launcher/NerrinID.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Application.h>
#include <engine/platform/Log.h>
#include <engine/platform/MainThread.h>

#include <string>

namespace NerrinPlugin::Logging {
namespace {

constexpr std::string_view StackTraceSeparator = "; stack trace: ";

struct Scope {
  explicit Scope(int& depth) : _depth(depth) { ++_depth; }
  ~Scope() { --_depth; }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  int& _depth;
};

}  // namespace

struct LoggingManager::SendWait {
  std::vector<bool> finished;
  std::function<void()> callback;
  bool called = false;

  bool AllFinished() const {
    for (bool f : finished)
      if (!f) return false;
    return true;
  }
  void CallOnce() {
    if (called) return;
    called = true;
    if (callback) callback();
  }
};

void LoggingManager::OnInstanceCreated() {
  // The device id reports its creation through whichever manager is current then.
  Launcher::NerrinID::SetLogger([](std::string_view message) {
    if (LoggingManager* manager = LoggingManager::Instance())
      manager->Log(LogSeverity::Message, message);
    else
      engine::Log::Message(message);
  });
}

void LoggingManager::Init() {
  if (_initialized) return;
  _initialized = true;
  for (ILoggingSource* source : gameObject()->GetComponentsInChildren<ILoggingSource>()) {
    auto* component = dynamic_cast<engine::Component*>(source);
    if (component && !component->enabled()) continue;
    _sourceList.emplace_back(source);
  }
  for (auto& source : _sourceList)
    if (ILoggingSource* s = source.get()) s->Init();
}

void LoggingManager::Log(LogSeverity severity, std::string_view rawMessage) {
  // Every source gets the same text the console shows: well-formed UTF-8 (a JSON writer
  // would throw on anything else) with the known secrets blanked ("Logs/Current.txt" is uploaded).
  std::string scratch;
  const std::string_view message = engine::Log::Clean(rawMessage, scratch);
  {
    Scope handling(_handling);
    for (std::size_t i = 0; i < _sourceList.size(); ++i)
      if (ILoggingSource* s = _sourceList[i].get()) s->Log(severity, message);
  }
  if (severity == LogSeverity::Fatal) StartCrashWait();
}

bool LoggingManager::AllSourcesCrashReady() const {
  // A source that is gone has nothing left to secure.
  for (const auto& source : _sourceList)
    if (const ILoggingSource* s = source.get(); s && !s->IsCrashReady()) return false;
  return true;
}

void LoggingManager::StartCrashWait() {
  if (gameObject()->activeInHierarchy()) {
    StartRoutine(CrashRoutine());
    return;
  }
  // Without an active object no routine can wait; quit only if nothing would be lost.
  if (AllSourcesCrashReady())
    engine::Application::Quit(FATAL_EXIT_CODE);
  else
    engine::Log::Warning("LoggingManager is inactive and cannot wait for its sources before quitting");
}

engine::Routine LoggingManager::CrashRoutine() {
  co_await engine::WaitUntil([this] { return AllSourcesCrashReady(); });
  engine::Application::Quit(FATAL_EXIT_CODE);
}

void LoggingManager::SendLogs(std::function<void()> callback) {
  if (!callback) {
    for (std::size_t i = 0; i < _sourceList.size(); ++i)
      if (ILoggingSource* s = _sourceList[i].get()) s->SendLogs({});
    return;
  }
  auto wait = std::make_shared<SendWait>();
  wait->finished.assign(_sourceList.size(), false);
  wait->callback = std::move(callback);
  const bool routine = gameObject()->activeInHierarchy();
  for (std::size_t i = 0; i < _sourceList.size(); ++i) {
    ILoggingSource* s = _sourceList[i].get();
    if (!s) {
      wait->finished[i] = true;
      continue;
    }
    s->SendLogs([wait, i, routine] {
      wait->finished[i] = true;
      // Without a routine to watch them, the last source to finish reports for all.
      if (!routine && wait->AllFinished()) wait->CallOnce();
    });
  }
  if (routine)
    StartRoutine(CallWhenSent(wait));
  else if (wait->AllFinished())
    wait->CallOnce();
}

engine::Routine LoggingManager::CallWhenSent(std::shared_ptr<SendWait> wait) {
  // The caller hears back from the frame loop, never from inside its own call. Plain
  // frame waits rather than WaitUntil([wait] {...}): GCC 12 destroys a lambda written
  // inside a co_await expression twice, which drops a captured shared_ptr once too often.
  do {
    co_await engine::NextFrame();
  } while (!wait->AllFinished());
  wait->CallOnce();
}

void LoggingManager::OnEnabled() {
  _mainThread = std::this_thread::get_id();
  _listener = engine::Log::AddListener([this](std::string_view text, std::string_view stackTrace, engine::LogType type) {
    OnLogMessageReceived(text, stackTrace, type);
  });
}

void LoggingManager::OnDisabled() {
  engine::Log::RemoveListener(_listener);
  _listener = 0;
}

void LoggingManager::OnLogMessageReceived(std::string_view text, std::string_view stackTrace, engine::LogType type) {
  if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
  std::string message = std::string(text) + std::string(StackTraceSeparator) + std::string(stackTrace);
  if (std::this_thread::get_id() != _mainThread) {
    // Workers log too; the sources are main-thread objects, so the message waits for
    // the next frame's pump.
    engine::MainThread::Post([self = engine::Ref<LoggingManager>(this), message = std::move(message)] {
      if (LoggingManager* manager = self.get(); manager && manager->isActiveAndEnabled() && manager->_handling == 0) {
        Scope handling(manager->_handling);
        manager->Log(LogSeverity::Fatal, message);
      }
    });
    return;
  }
  if (_handling > 0) return;
  Scope handling(_handling);
  Log(LogSeverity::Fatal, message);
}

}  // namespace NerrinPlugin::Logging

using NerrinPlugin::Logging::LoggingManager;
ENGINE_REGISTER_COMPONENT(LoggingManager)
