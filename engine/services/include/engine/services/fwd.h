#pragma once
// Forward declarations of the services and their backends.
namespace engine {
class Settings;
class Outbox;
class Service;
class CrashReporter;
class CloudStorage;
class AttributionService;
class AnalyticsService;
class GameTelemetry;
class ProductAnalytics;
class RemoteConfig;
class StoreReview;
class AdMediation;
class AdPresenter;
class TestAdMediation;
class Services;
}  // namespace engine
