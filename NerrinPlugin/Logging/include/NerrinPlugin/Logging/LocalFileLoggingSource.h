#pragma once
// Keeps the log on the device in <persistent>/Logs: Current.txt for this run and
// Previous.txt for the run before (rotated once per run, at Init), and uploads both to
// cloud storage under logs/<device id>/ on request or after a fatal message. It makes
// a crash wait: it is crash-ready only once the upload a fatal message started is over.
#include <NerrinPlugin/Logging/ILoggingSource.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace NerrinPlugin::Logging {

class LocalFileLoggingSource : public engine::Component, public ILoggingSource {
  ENGINE_TYPE(LocalFileLoggingSource)

 public:
  static constexpr std::string_view LOGS_FOLDER = "Logs";
  /// Prefix of a local file address for the upload.
  static constexpr std::string_view FILE_PREFIX = "file://";
  /// The writer's buffer, in characters.
  static constexpr int BUFFER_SIZE = 1024;
  /// The bucket folder uploads go to.
  static constexpr std::string_view REMOTE_FOLDER = "logs";

  LocalFileLoggingSource();
  ~LocalFileLoggingSource() override;

  void Fields(engine::FieldVisitor& f) override;
  void OnDestroyed() override;

  bool IsCrashReady() const override { return _isCrashReady; }
  /// Rotates the files and opens the current one for appending. Runs once.
  void Init() override;
  void Log(LogSeverity severity, std::string_view message) override;
  /// Uploads the current file, then the previous one; failures and missing files are
  /// logged through the logging manager and still end with the callback.
  void SendLogs(std::function<void()> callback) override;

  const std::string& currentLogPath() const { return _currentLogPath; }
  const std::string& previousLogPath() const { return _previousLogPath; }
  /// False before Init and after a write failure.
  bool isWriting() const;
  void SetMinimalSeverity(LogSeverity severity) { _minimalSeverity = severity; }

 private:
  void Rotate();
  void Open();
  void DropWriter(std::string_view reason);

  std::string _currentLogName = "Current.txt";
  std::string _previousLogName = "Previous.txt";
  LogSeverity _minimalSeverity = LogSeverity::Message;
  std::unique_ptr<std::ofstream> _streamWriter;
  std::string _currentLogPath, _previousLogPath;
  bool _initialized = false;
  // Set when the file could not be opened or written: the lines already on disk are
  // still worth sending after a fatal message.
  bool _writerLost = false;
  bool _isCrashReady = false;
};

}  // namespace NerrinPlugin::Logging
