#pragma once
// What the scene flow needs of menus, analytics and the fade overlay.
#include <engine/core/Event.h>

#include <string>

namespace game {

/// WinMenu: announces the money multiplier fixed at the end of a won level.
class IMultiplierSource {
 public:
  virtual ~IMultiplierSource() = default;
  virtual engine::Event<int>& multiplierReceived() = 0;
};

/// The game analytics: one report per launch.
class IGameStartReporter {
 public:
  virtual ~IGameStartReporter() = default;
  virtual void GameStart() = 0;
};

/// The fade overlay's animator, as the scene loader drives it.
class IFadeAnimator {
 public:
  virtual ~IFadeAnimator() = default;
  virtual void SetTrigger(const std::string& name) = 0;
  /// Number of clips playing on `layer` right now.
  virtual int GetCurrentAnimatorClipCount(int layer) const = 0;
};

}  // namespace game
