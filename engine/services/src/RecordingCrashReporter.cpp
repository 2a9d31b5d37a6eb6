/*
 * Turns crash-reporter calls into records of copied text, so the records stay valid after the
 * caller's string views are gone.
 */
#include <engine/services/RecordingCrashReporter.h>

namespace engine {

void RecordingCrashReporter::SetUserId(std::string_view id) { Record("SetUserId", {std::string(id)}); }
void RecordingCrashReporter::LogBreadcrumb(std::string_view line) { Record("LogBreadcrumb", {std::string(line)}); }
void RecordingCrashReporter::RecordException(std::string_view message, std::string_view stackTrace) {
  Record("RecordException", {std::string(message), std::string(stackTrace)});
}

}  // namespace engine
