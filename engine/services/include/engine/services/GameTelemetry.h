#pragma once
// Game telemetry: typed game events (business, ad, resource, progression, error, design).
// Its remote configuration is the RemoteConfig service.
#include <engine/services/Service.h>

#include <optional>
#include <string_view>

namespace engine {

enum class TelemetryAdAction { Clicked, Show, FailedShow, RewardReceived };
enum class TelemetryAdType { RewardedVideo, Interstitial, Banner };
enum class TelemetryResourceFlow { Undefined, Source, Sink };
enum class TelemetryProgressionStatus { Start, Complete, Fail };
enum class TelemetryErrorSeverity { Debug, Info, Warning, Error, Critical };

const char* TelemetryName(TelemetryAdAction v);
const char* TelemetryName(TelemetryAdType v);
const char* TelemetryName(TelemetryResourceFlow v);
const char* TelemetryName(TelemetryProgressionStatus v);
const char* TelemetryName(TelemetryErrorSeverity v);

class GameTelemetry : public Service {
 public:
  virtual void SetCustomUserId(std::string_view id) = 0;
  /// Keys come from the settings; events sent before this are kept too.
  virtual void Initialize() = 0;
  virtual void AddBusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                std::string_view itemId, std::string_view cartType) = 0;
  virtual void AddAdEvent(TelemetryAdAction action, TelemetryAdType type, std::string_view sdkName,
                          std::string_view placement) = 0;
  /// `amount` is not negative: the flow says which way the resource went.
  virtual void AddResourceEvent(TelemetryResourceFlow flow, std::string_view currency, float amount,
                                std::string_view itemType, std::string_view itemId) = 0;
  /// One to three progression names (empty = absent), optionally with a score.
  virtual void AddProgressionEvent(TelemetryProgressionStatus status, std::string_view progression01,
                                   std::string_view progression02 = {}, std::string_view progression03 = {},
                                   std::optional<int> score = std::nullopt) = 0;
  virtual void AddErrorEvent(TelemetryErrorSeverity severity, std::string_view message) = 0;
  virtual void AddDesignEvent(std::string_view eventId, std::optional<double> value = std::nullopt) = 0;
};

}  // namespace engine
