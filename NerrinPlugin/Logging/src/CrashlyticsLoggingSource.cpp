/*
 * Formats messages into lines for the crash reporter service and keeps only a severity threshold
 * of its own, so readiness is asked of the service on every call.
 */
#include <NerrinPlugin/Logging/CrashlyticsLoggingSource.h>

#include <NerrinPlugin/Launcher/NerrinID.h>
#include <NerrinPlugin/Logging/LogLine.h>
#include <engine/core/Fields.h>
#include <engine/platform/Log.h>
#include <engine/services/CrashReporter.h>
#include <engine/services/Services.h>

namespace NerrinPlugin::Logging {

void CrashlyticsLoggingSource::Fields(engine::FieldVisitor& f) { f("_minimalSeverity", _minimalSeverity); }

bool CrashlyticsLoggingSource::IsCrashReady() const { return engine::Services::crashReporter().IsCrashReady(); }

void CrashlyticsLoggingSource::Init() {
  engine::Services::crashReporter().SetUserId(Launcher::NerrinID::Value());
  engine::Log::Message("Crashlytics logging active");
}

void CrashlyticsLoggingSource::Log(LogSeverity severity, std::string_view message) {
  // With the threshold at Warning (1), Message (0) is dropped while Error (2) and Fatal (3) pass.
  if (severity < _minimalSeverity) return;
  engine::Services::crashReporter().LogBreadcrumb(FormatLogLine(severity, message));
}

void CrashlyticsLoggingSource::SendLogs(std::function<void()> callback) {
  // The manager passes an empty function when its own caller gave none, and calling that would
  // throw std::bad_function_call.
  if (callback) callback();
}

}  // namespace NerrinPlugin::Logging

using NerrinPlugin::Logging::CrashlyticsLoggingSource;
ENGINE_REGISTER_COMPONENT(CrashlyticsLoggingSource)
