#pragma once
// What the player sees and hears at the game's moments: bursts of particles and the
// synthesised sounds for blows, pick-ups, reincarnations, footsteps and the trail, and
// the fighters' health bars over their heads during the fight.
#include "ContentWriter.h"

namespace contentgen {

inline constexpr const char* ReincarnationBurstPath = "templates/Effects/Reincarnation";
/// A health bar's shake on a hit.
inline constexpr const char* HealthBarAnimatorPath = "animators/HealthBar";

struct BurstLook {
  int count = 14;
  float lifetimeMin = 0.3f, lifetimeMax = 0.5f;
  float speedMin = 3, speedMax = 6;
  float sizeMin = 0.2f, sizeMax = 0.35f;
  Json colorMin = Rgba(1, 1, 1), colorMax = Rgba(1, 1, 1);
  float radius = 0.3f;
  float gravity = 0.5f;
  bool destroyWhenDone = false;
  bool playOnAwake = false;
  bool glow = false;  ///< additive: sparks that light up what is behind them
};

/// A one-off burst on `node`: every particle at once, in all directions, shrinking and fading
/// out; left in the world where it was born, so a moving fighter does not drag it along.
Comp& AddBurst(Node& node, const BurstLook& look);

/// The effect templates and the health bar's animator; before the fighters and scenes,
/// which refer to them.
void WriteEffectTemplates(ContentWriter& out);

/// Particles and sounds for a fighter's attack, finishing blow and stun, and the
/// companions that play them. `height`: of the fighter's head in its root's space;
/// `front`: +1 when the fighter faces +Z, -1 when -Z.
void AddFighterFeedback(Node& root, float height, float front);
/// The monster's reincarnation burst, spawned where it stands.
void AddReincarnationFeedback(Node& root);
/// The footstep source RunAudio plays through; returns the AudioSource.
Comp& AddStepSource(Node& model);
/// A dust trail on the (inactive) trail object of a shape.
void AddTrailParticles(Node& trail);

/// The monster's and (if there is one) the boss's health bars, shown from the fight's start.
void AddHealthBars(Doc& doc, Comp& glormContainer, Comp* bossContainer);

}  // namespace contentgen
