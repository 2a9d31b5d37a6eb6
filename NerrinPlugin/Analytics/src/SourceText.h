#pragma once
// Text shared by the analytics sources: their log lines and culture-free numbers.
#include <NerrinPlugin/Analytics/IAnalyticsSource.h>
#include <NerrinPlugin/Logging/LogSeverity.h>
#include <engine/services/Params.h>

#include <string>
#include <string_view>

namespace NerrinPlugin::Analytics::detail {

/// Through the plugin's logging manager.
void Report(Logging::LogSeverity severity, std::string_view message);
inline void ReportMessage(std::string_view message) { Report(Logging::LogSeverity::Message, message); }
/// Message on success, Error on failure: ad outcomes share one line shape.
inline void ReportOutcome(bool success, std::string_view message) {
  Report(success ? Logging::LogSeverity::Message : Logging::LogSeverity::Error, message);
}

/// ", key: value" for each pair in order; empty text without parameters.
std::string ParameterList(const CustomParams* params);
/// The shortest text that reads back as the same float, '.' as separator, never an
/// exponent ("2.5", "0.1", "10000000"): what the services receive on any device language.
std::string InvariantNumber(float value);
/// "currency: {0}, amount: {1}, itemType: {2}, itemId: {3}" with the given values.
std::string ResourceText(std::string_view currency, std::string_view amount, std::string_view itemType,
                         std::string_view itemId);
/// The same with ", cartType: {4}" after it.
std::string PurchaseText(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                         std::string_view cartType);
/// The version the module configuration lists for a module key ("0.0.0" when unlisted).
std::string ModuleVersion(std::string_view moduleKey);
/// Text parameters in the given order, for services that take text only.
engine::Params TextParams(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs);

}  // namespace NerrinPlugin::Analytics::detail
