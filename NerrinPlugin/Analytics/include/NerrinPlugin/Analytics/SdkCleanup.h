#pragma once
// What every SDK clean-up does: when created it finds its target and sweeps up the SDK
// objects that target replaces; it sweeps again before the first frame and then removes
// itself. Created callbacks run while the scene's later roots are still asleep, so what
// they hold is only caught by the second sweep, ahead of their own first frame.
#include <engine/core/Component.h>

namespace NerrinPlugin::Analytics {

class SdkCleanup : public engine::Component {
 public:
  void OnCreated() final;
  void OnFirstFrame() final;

 protected:
  /// Asked once, when created: false leaves the clean-up in place and inert.
  virtual bool IsNeeded() const { return true; }
  /// Fills in the target the editor left unset; called once, before the first sweep.
  virtual void FindTarget() = 0;
  virtual void Sweep() = 0;

 private:
  bool _inert = false;
};

}  // namespace NerrinPlugin::Analytics
