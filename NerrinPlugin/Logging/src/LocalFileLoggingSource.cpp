/*
 * Appends formatted lines to a file on the device and uploads that file and its predecessor one
 * after the other. Init must run first: it sets the two paths that logging and sending depend on,
 * then rotates, then opens the writer. Log writes and flushes a line, and for a fatal message also
 * starts SendLogs, whose completion sets the flag that the manager's crash wait polls. Uploads
 * work from the paths rather than the writer, so they still run after the writer has been dropped.
 */
#include <NerrinPlugin/Logging/LocalFileLoggingSource.h>

#include <NerrinPlugin/Launcher/NerrinID.h>
#include <NerrinPlugin/Logging/LogLine.h>
#include <NerrinPlugin/Logging/LoggingManager.h>
#include <engine/core/Fields.h>
#include <engine/platform/Application.h>
#include <engine/platform/Log.h>
#include <engine/services/CloudStorage.h>
#include <engine/services/Services.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace NerrinPlugin::Logging {
namespace {

constexpr std::string_view CurrentSuffix = "-Current.txt";
constexpr std::string_view PreviousSuffix = "-Previous.txt";

// Upload outcomes arrive long after the call that started them, when the manager may
// have been replaced; they go to whichever manager is current.
void Report(LogSeverity severity, const std::string& message) {
  if (LoggingManager* manager = LoggingManager::Instance())
    manager->Log(severity, message);
  else
    engine::Log::Warning(message);
}

bool FileExists(const std::string& path) {
  // The error_code overload returns false instead of throwing, so a path that cannot be examined
  // counts as missing.
  std::error_code ec;
  return fs::exists(path, ec);
}

// "12.18.2026 01:23:45-Current.txt": the upload time, with no '/' so it stays one name.
std::string UploadName(std::string_view suffix) {
  std::string name = FormatLogTime(engine::Clock::LocalNow());
  for (char& c : name)
    if (c == '/') c = '.';
  name += suffix;
  return name;
}

std::string RemotePath(const std::string& folder, std::string_view suffix) { return folder + UploadName(suffix); }

std::string Describe(const engine::UploadResult& result) {
  // The service's own text wins; the status only decides the wording when that text is empty.
  if (!result.error.empty()) return result.error;
  return result.status == engine::UploadStatus::Cancelled ? "cancelled" : "failed";
}

}  // namespace

// Defined here because the header only forward-declares std::ofstream, and unique_ptr needs the
// complete type to delete it.
LocalFileLoggingSource::LocalFileLoggingSource() = default;
LocalFileLoggingSource::~LocalFileLoggingSource() = default;

void LocalFileLoggingSource::Fields(engine::FieldVisitor& f) { f("_minimalSeverity", _minimalSeverity); }

bool LocalFileLoggingSource::isWriting() const { return _streamWriter != nullptr; }

void LocalFileLoggingSource::Init() {
  if (_initialized) return;  // one rotation per run: a second would lose the previous run's log
  _initialized = true;
  const std::string folder = engine::Application::persistentDataPath() + "/" + std::string(LOGS_FOLDER) + "/";
  _currentLogPath = folder + _currentLogName;
  _previousLogPath = folder + _previousLogName;
  Rotate();
  Open();
  engine::Log::Message("Local file logging active");
}

void LocalFileLoggingSource::Rotate() {
  if (!FileExists(_currentLogPath)) return;
  std::error_code ec;
  if (FileExists(_previousLogPath)) {
    // The rename replaces the older previous file and leaves no current one, so Open starts
    // afresh. If it fails, the current file stays and this run's lines are appended to it.
    fs::rename(_currentLogPath, _previousLogPath, ec);
  } else {
    // The first rotation keeps the current file, so this run continues after it.
    fs::copy_file(_currentLogPath, _previousLogPath, ec);
  }
  if (ec) engine::Log::Warning("Local file logging could not rotate " + _currentLogPath + ": " + ec.message());
}

void LocalFileLoggingSource::Open() {
  std::error_code ec;
  // The error is not examined here: if the folder is still missing, the open below fails and gives
  // the warning.
  fs::create_directories(fs::path(_currentLogPath).parent_path(), ec);
  auto writer = std::make_unique<std::ofstream>();
  // Append mode keeps the lines that a first or failed rotation leaves in place; binary mode keeps
  // '\n' as one byte on every platform.
  writer->open(_currentLogPath, std::ios::out | std::ios::app | std::ios::binary);
  if (!writer->is_open()) {
    // A log file problem must not end the game: this is a warning, not an error.
    engine::Log::Warning("Local file logging unavailable: cannot open " + _currentLogPath + ": " +
                         std::strerror(errno));
    _writerLost = true;
    return;
  }
  _streamWriter = std::move(writer);
}

void LocalFileLoggingSource::DropWriter(std::string_view reason) {
  // Written while the manager hands out this message, so it is not taken back in.
  engine::Log::Error("Local file logging exception: " + std::string(reason));
  // With no writer, later messages skip the write, while _writerLost still lets a fatal one go on
  // to the upload.
  _streamWriter.reset();
  _writerLost = true;
}

void LocalFileLoggingSource::Log(LogSeverity severity, std::string_view message) {
  if (severity < _minimalSeverity) return;
  if (_streamWriter) {
    // Cleared so that a nonzero value after the flush does not stem from an earlier, unrelated
    // call.
    errno = 0;
    *_streamWriter << FormatLogLine(severity, message) << '\n';
    // Flushed per line, so text does not sit in the stream's buffer where a crash would lose it
    // and an upload would miss it.
    _streamWriter->flush();
    if (!*_streamWriter) DropWriter(errno ? std::strerror(errno) : "write failed");
  } else if (!_writerLost) {
    return;  // not initialised
  }
  if (severity == LogSeverity::Fatal)
    SendLogs([self = engine::Ref<LocalFileLoggingSource>(this)] {
      // Set after a failed upload too, since SendLogs calls back on its failure paths; otherwise
      // the manager would keep waiting to quit. The Ref covers a component destroyed meanwhile.
      if (LocalFileLoggingSource* source = self.get()) source->_isCrashReady = true;
    });
}

void LocalFileLoggingSource::SendLogs(std::function<void()> callback) {
  // Both upload callbacks hold a copy of finish; the shared pointer makes those copies refer to
  // one function.
  auto done = std::make_shared<std::function<void()>>(std::move(callback));
  auto finish = [done] {
    if (*done) (*done)();
  };
  if (!FileExists(_currentLogPath)) {
    Report(LogSeverity::Warning, "Current log file doesn't exist.");
    finish();
    return;
  }
  const std::string folder = std::string(REMOTE_FOLDER) + "/" + Launcher::NerrinID::Value() + "/";
  // Copied because the upload callback does not capture this and so can run after the component is
  // gone.
  const std::string previous = _previousLogPath;
  engine::Services::cloudStorage().PutFile(
      std::string(FILE_PREFIX) + _currentLogPath, RemotePath(folder, CurrentSuffix),
      [folder, previous, finish](const engine::UploadResult& current) {
        if (!current.ok()) {
          // A failed current upload ends the chain without trying the previous file. The report is
          // an Error, not Fatal, so when it comes back through Log it does not start another
          // upload.
          Report(LogSeverity::Error, "Failed to send current log to Firebase, exception: " + Describe(current));
          finish();
          return;
        }
        if (!FileExists(previous)) {
          Report(LogSeverity::Warning, "Previous log file doesn't exist.");
          finish();
          return;
        }
        // Named by the time of this second upload.
        engine::Services::cloudStorage().PutFile(
            std::string(FILE_PREFIX) + previous, RemotePath(folder, PreviousSuffix),
            [finish](const engine::UploadResult& result) {
              if (!result.ok())
                Report(LogSeverity::Error, "Failed to send previous log to Firebase, exception: " + Describe(result));
              else
                Report(LogSeverity::Message, "Logs sent to Firebase successfully.");
              finish();
            });
      });
}

// Destroying the stream closes the file.
void LocalFileLoggingSource::OnDestroyed() { _streamWriter.reset(); }

}  // namespace NerrinPlugin::Logging

using NerrinPlugin::Logging::LocalFileLoggingSource;
ENGINE_REGISTER_COMPONENT(LocalFileLoggingSource)
