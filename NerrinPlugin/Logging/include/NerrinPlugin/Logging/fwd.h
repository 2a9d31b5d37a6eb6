#pragma once
// Forward declarations of the logging module, for headers that only pass these around.

namespace NerrinPlugin::Logging {

enum class LogSeverity;
class ILoggingSource;
class LoggingManager;
class LogSender;
class ConsoleLoggingSource;
class LocalFileLoggingSource;
class CrashlyticsLoggingSetup;
class CrashlyticsLoggingSource;

}  // namespace NerrinPlugin::Logging
