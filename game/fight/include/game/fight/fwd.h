#pragma once
// Forward declarations for headers that only pass fighter types around.

namespace game {
class Character;
class CharacterContainer;
class CharacterSpawner;
class CharacterAnimation;
class CharacterAnimator;
class CharacterAudio;
class CharacterEffects;
class CharacterHealthView;
class IPlayable;
class IBossPush;
}  // namespace game
