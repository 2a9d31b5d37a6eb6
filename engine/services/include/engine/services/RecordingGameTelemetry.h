#pragma once
// Test backend: remembers every call, enums by name ("Sink", "FailedShow").
#include <engine/services/CallRecorder.h>
#include <engine/services/GameTelemetry.h>

namespace engine {

class RecordingGameTelemetry : public GameTelemetry, public CallRecorder {
 public:
  void SetCustomUserId(std::string_view id) override;
  void Initialize() override;
  void AddBusinessEvent(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                        std::string_view cartType) override;
  void AddAdEvent(TelemetryAdAction action, TelemetryAdType type, std::string_view sdkName,
                  std::string_view placement) override;
  /// The amount is recorded in its shortest text ("2.5").
  void AddResourceEvent(TelemetryResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                        std::string_view itemId) override;
  /// Absent names and score are left out of the arguments, so the call reads as it was made.
  void AddProgressionEvent(TelemetryProgressionStatus status, std::string_view progression01,
                           std::string_view progression02, std::string_view progression03,
                           std::optional<int> score) override;
  void AddErrorEvent(TelemetryErrorSeverity severity, std::string_view message) override;
  void AddDesignEvent(std::string_view eventId, std::optional<double> value) override;
};

}  // namespace engine
