/*
 * Registers the four doubles as components, so that scene JSON can name them by type.
 */
#include "MonsterFakes.h"

using fighttest::PlayableProbe;
using monstertest::FakeRoadMover;
using monstertest::PusherProbe;
using monstertest::RunAudioProbe;
ENGINE_REGISTER_COMPONENT(PlayableProbe)
ENGINE_REGISTER_COMPONENT(FakeRoadMover)
ENGINE_REGISTER_COMPONENT(PusherProbe)
ENGINE_REGISTER_COMPONENT(RunAudioProbe)
