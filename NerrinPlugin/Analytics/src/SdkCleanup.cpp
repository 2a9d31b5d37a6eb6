/*
 * Runs the sweep twice, on creation and again on the first frame to catch SDK objects that
 * appeared in between, then destroys itself.
 */
#include <NerrinPlugin/Analytics/SdkCleanup.h>

#include <engine/core/World.h>

namespace NerrinPlugin::Analytics {

void SdkCleanup::OnCreated() {
  _inert = !IsNeeded();
  if (_inert) return;
  FindTarget();
  Sweep();
}

void SdkCleanup::OnFirstFrame() {
  if (_inert) return;
  Sweep();
  engine::Destroy(this);
}

}  // namespace NerrinPlugin::Analytics
