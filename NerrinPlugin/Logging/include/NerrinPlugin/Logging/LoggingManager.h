#pragma once
// The one entry point for plugin and game messages. Fans each message out to the
// logging sources under it, turns errors and exceptions on the platform log into
// fatal messages, and after a fatal message quits with exit code -1 once every source
// has secured its logs.
#include <NerrinPlugin/Launcher/IInitializable.h>
#include <NerrinPlugin/Launcher/SingletonBehaviour.h>
#include <NerrinPlugin/Logging/ILoggingSource.h>
#include <NerrinPlugin/Logging/LogSeverity.h>
#include <engine/core/TypeRegistry.h>
#include <engine/platform/Log.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

namespace NerrinPlugin::Logging {

class LoggingManager : public Launcher::SingletonBehaviour<LoggingManager>, public Launcher::IInitializable {
  ENGINE_TYPE(LoggingManager)

 public:
  static constexpr int PRIORITY = 0;
  /// What the exit code is after a fatal message.
  static constexpr int FATAL_EXIT_CODE = -1;

  int Priority() const override { return PRIORITY; }
  /// Collects the active sources under this object, in scene order, and initialises
  /// them. Runs once; later calls do nothing.
  void Init() override;

  /// Passes the message to every source in order; a fatal message then starts the wait
  /// that ends the game. An exception from a source ends the fan-out and reaches the caller.
  void Log(LogSeverity severity, std::string_view message);
  /// Asks every source to send its logs; `callback` (optional) runs once, from a frame
  /// routine, after all have finished.
  void SendLogs(std::function<void()> callback = {});

  /// The sources found by Init (empty before it).
  const std::vector<engine::Ref<ILoggingSource>>& sources() const { return _sourceList; }
  bool AllSourcesCrashReady() const;

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  void OnInstanceCreated() override;

 private:
  struct SendWait;
  void OnLogMessageReceived(std::string_view text, std::string_view stackTrace, engine::LogType type);
  void StartCrashWait();
  engine::Routine CrashRoutine();
  engine::Routine CallWhenSent(std::shared_ptr<SendWait> wait);

  std::vector<engine::Ref<ILoggingSource>> _sourceList;
  bool _initialized = false;
  uint64_t _listener = 0;
  std::thread::id _mainThread;
  // Fan-outs and platform notifications in progress: what sources write to the platform
  // log meanwhile is their own output and must not come back as a new message.
  int _handling = 0;
};

}  // namespace NerrinPlugin::Logging
