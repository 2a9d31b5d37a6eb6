/*
 * Records user changes, breadcrumbs and exceptions as JSON lines in an outbox, which syncs each
 * one to disk as it is appended, so what was logged before a crash is there on the next start.
 * Free text passes through RedactSecrets before it is stored.
 */
#include <engine/services/DesktopCrashReporter.h>

#include "ServiceRecords.h"

#include <engine/platform/Json.h>

namespace engine {

using services_detail::NewRecord;

DesktopCrashReporter::DesktopCrashReporter(const Settings& settings, HttpClient* http)
    : _settings(settings), _outbox(services_detail::MakeOutbox(settings, http, "crash")) {}

DesktopCrashReporter::~DesktopCrashReporter() = default;

void DesktopCrashReporter::SetUserId(std::string_view id) {
  // Kept as well as recorded: later breadcrumbs and exceptions copy it, while earlier ones keep
  // the id they had.
  _userId = id;
  auto r = NewRecord("user");
  r["id"] = _userId;
  _outbox->Append(DumpCompact(r));
}

void DesktopCrashReporter::LogBreadcrumb(std::string_view line) {
  auto r = NewRecord("breadcrumb");
  r["user"] = _userId;
  r["line"] = _settings.RedactSecrets(line);
  _outbox->Append(DumpCompact(r));
}

void DesktopCrashReporter::RecordException(std::string_view message, std::string_view stackTrace) {
  auto r = NewRecord("exception");
  r["user"] = _userId;
  r["message"] = _settings.RedactSecrets(message);
  r["stackTrace"] = _settings.RedactSecrets(stackTrace);
  _outbox->Append(DumpCompact(r));
}

void DesktopCrashReporter::Update(double dt) { _outbox->Update(dt); }

}  // namespace engine
