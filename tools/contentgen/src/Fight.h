#pragma once
// The boss fight's content: the boss's fight components and its ragdoll, the landing
// ground beyond the boss, the flight strip, and the camera rig with the boss shot.
#include "ContentWriter.h"

namespace contentgen {

inline constexpr const char* CameraRigAnimatorPath = "animators/CameraRig";

/// The camera rig's state animator (its states choose the shot).
void WriteCameraRigAnimator(ContentWriter& out);

/// On the boss template's root: the fight, the ragdoll swap and the ragdoll itself (below
/// `root`, inactive). `model`: the animated model the ragdoll replaces; `fallHeight`: how
/// far the stunned boss sinks, which the ragdoll makes up so it starts on the ground;
/// `ragdollScale`: the ragdoll's size against the level-1 boss's, to match a bigger model.
void AddBossFightParts(Node& root, Node& model, float fallHeight, float ragdollScale = 1.0f);

struct BossFightScene {
  Comp* bossContainer = nullptr;
  Comp* bossPusher = nullptr;
};

/// The boss's place in the level: its container and pusher, its set-up (on `setup`), and the
/// landing ground and flight strip (a root of `doc`, in the city's frame at the origin).
BossFightScene AddBossFightScene(Doc& doc, Node& place, Node& setup, Comp& glormContainer, const Json& groundColor);

/// The real camera, which shows the rig's live shot. Returns its Camera.
Comp& AddMainCamera(Node& main);

/// The state-driven rig on `rig`: the road shot riding behind and above `mover` (its look-at
/// point held steady across `roadMovement`'s part switches), the shop's shot of the monster
/// from the front, and with a boss the fight shot (looking at `bossPlace`) and the shot that
/// follows the launched boss, then the city over where it lies. `platformCamera`: the shot
/// of free movement on a platform (the road shot when there is none).
void AddCameraRig(Node& rig, Node& mover, Comp& roadMovement, Comp& glormContainer, Comp& movementSwitcher,
                  Comp& levelEvents, Comp* bossContainer, Node* bossPlace, Comp* platformCamera = nullptr);

}  // namespace contentgen
