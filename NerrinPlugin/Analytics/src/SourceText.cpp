/*
 * Builds the text the analytics sources log and send, and passes log lines to the logging manager.
 * PurchaseText extends ResourceText, so both share one layout.
 */
#include "SourceText.h"

#include <NerrinPlugin/Launcher/ModuleVersions.h>
#include <NerrinPlugin/Logging/LoggingManager.h>

#include <charconv>
#include <cmath>

namespace NerrinPlugin::Analytics::detail {

void Report(Logging::LogSeverity severity, std::string_view message) {
  // Without a logging manager the line is dropped, so sources can report at any time.
  if (auto* logging = Logging::LoggingManager::Instance()) logging->Log(severity, message);
}

std::string ParameterList(const CustomParams* params) {
  std::string text;
  if (!params) return text;
  for (const auto& [key, value] : *params) {
    text += ", ";
    text += key;
    text += ": ";
    text += value;
  }
  return text;
}

std::string InvariantNumber(float value) {
  // NaN and infinities are handled first because to_chars would spell them "nan" and "inf".
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Fixed notation is long at the extremes, 39 digits for the largest float and 45 decimals for
  // the smallest, and 64 characters hold both.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  std::string text(buf, end);
  // Negative zero would otherwise keep its sign in the text.
  return text == "-0" ? "0" : text;
}

std::string ResourceText(std::string_view currency, std::string_view amount, std::string_view itemType,
                         std::string_view itemId) {
  std::string text = "currency: ";
  text += currency;
  text += ", amount: ";
  text += amount;
  text += ", itemType: ";
  text += itemType;
  text += ", itemId: ";
  text += itemId;
  return text;
}

std::string PurchaseText(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                         std::string_view cartType) {
  std::string text = ResourceText(currency, std::to_string(amount), itemType, itemId);
  text += ", cartType: ";
  text += cartType;
  return text;
}

std::string ModuleVersion(std::string_view moduleKey) { return Launcher::ModuleVersions::GetModuleVersion(moduleKey); }

engine::Params TextParams(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
  engine::Params params;
  params.reserve(pairs.size());
  // Keys and values are copied into strings, so the result does not depend on the caller's views.
  for (const auto& [key, value] : pairs) params.emplace_back(std::string(key), std::string(value));
  return params;
}

}  // namespace NerrinPlugin::Analytics::detail
