#pragma once
// What a module manager offers the scene constructor: a place in the start-up order
// and one initialisation call.
#include <span>

namespace NerrinPlugin::Launcher {

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  /// Lower runs first: logging 0, analytics 10, ads 30, cross-promotion 50.
  virtual int Priority() const = 0;
  virtual void Init() = 0;
};

/// Calls Init() once on each, by ascending Priority; equal priorities keep the given
/// (scene) order. Null entries are skipped.
void InitializeByPriority(std::span<IInitializable* const> managers);

}  // namespace NerrinPlugin::Launcher
