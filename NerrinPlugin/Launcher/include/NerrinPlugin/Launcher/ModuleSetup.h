#pragma once
// Describes one module's set-up for the authoring tools: whether it is configured
// and what the producer still has to do. The concrete setups live in their modules.
#include <string>

namespace NerrinPlugin::Launcher {

class ModuleSetup {
 public:
  /// name: the settings asset's name, shown in the tools' messages.
  explicit ModuleSetup(std::string name) : _name(std::move(name)) {}
  virtual ~ModuleSetup() = default;

  const std::string& Name() const { return _name; }
  /// A text-only module has nothing to configure in the tools, only instructions.
  virtual bool TextOnly() const = 0;
  virtual bool IsCorrectSetup() const = 0;
  /// What the producer must do to set the module up ("" when nothing).
  virtual std::string ProducerText() const = 0;
  /// Shows the set-up in the tools. The default shows nothing, and for a text-only
  /// module reports on the platform log that there is nothing to show.
  virtual void DisplaySetup();

 private:
  std::string _name;
};

}  // namespace NerrinPlugin::Launcher
