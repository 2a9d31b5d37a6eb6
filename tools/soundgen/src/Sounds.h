#pragma once
// One recipe per sound effect; each returns the unscaled signal.
#include "Synth.h"

namespace soundgen {

Buffer Footstep();
Buffer Smash();
Buffer Coin();
Buffer GrowthPop();
Buffer Punch();
Buffer Whoosh();
Buffer Click();
Buffer WinJingle();

}  // namespace soundgen
