#include "FightFakes.h"

using fighttest::PlayableProbe;
using fighttest::RecordingAnimator;
ENGINE_REGISTER_COMPONENT(RecordingAnimator)
ENGINE_REGISTER_COMPONENT(PlayableProbe)
