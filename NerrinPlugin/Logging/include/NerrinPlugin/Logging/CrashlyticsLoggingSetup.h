#pragma once
// The crash-reporter module's set-up for the authoring tools: nothing to configure in
// the tools, only an instruction for the producer.
#include <NerrinPlugin/Launcher/ModuleSetup.h>

namespace NerrinPlugin::Logging {

class CrashlyticsLoggingSetup : public Launcher::ModuleSetup {
 public:
  explicit CrashlyticsLoggingSetup(std::string name = "CrashlyticsLoggingSetup") : ModuleSetup(std::move(name)) {}

  bool TextOnly() const override { return true; }
  bool IsCorrectSetup() const override { return true; }
  std::string ProducerText() const override { return "Enable Crashlytics in Firebase project"; }
};

}  // namespace NerrinPlugin::Logging
