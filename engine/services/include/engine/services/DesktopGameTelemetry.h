/*
 * Declares the desktop backend of the GameTelemetry interface, with one override for each kind of
 * event. An object keeps its own copy of the settings, the current user id and the outbox it owns,
 * which callers can reach through outbox().
 */
#pragma once
// Game telemetry on desktop: records in the "telemetry" outbox, sent to "telemetry.endpoint"
// with "telemetry.secretKey" as bearer token and "telemetry.gameKey" naming the game.
#include <engine/net/fwd.h>
#include <engine/services/GameTelemetry.h>
#include <engine/services/Settings.h>

#include <memory>
#include <string>

namespace engine {

class Outbox;

class DesktopGameTelemetry : public GameTelemetry {
 public:
  DesktopGameTelemetry(const Settings& settings, HttpClient* http);
  // Defined out of line because Outbox is only forward declared here, and unique_ptr needs the
  // complete type to delete it.
  ~DesktopGameTelemetry() override;

  void SetCustomUserId(std::string_view id) override;
  void Initialize() override;
  void AddBusinessEvent(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                        std::string_view cartType) override;
  void AddAdEvent(TelemetryAdAction action, TelemetryAdType type, std::string_view sdkName,
                  std::string_view placement) override;
  void AddResourceEvent(TelemetryResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                        std::string_view itemId) override;
  void AddProgressionEvent(TelemetryProgressionStatus status, std::string_view progression01,
                           std::string_view progression02, std::string_view progression03,
                           std::optional<int> score) override;
  void AddErrorEvent(TelemetryErrorSeverity severity, std::string_view message) override;
  void AddDesignEvent(std::string_view eventId, std::optional<double> value) override;
  void Update(double dt) override;

  // The reference is valid only as long as this object lives.
  Outbox& outbox() { return *_outbox; }

 private:
  // A copy, so the caller's Settings need not outlive the constructor call.
  Settings _settings;
  std::unique_ptr<Outbox> _outbox;
  std::string _userId;
};

}  // namespace engine
