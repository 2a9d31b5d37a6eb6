#pragma once
// What the scene flow needs of menus, effects, the monster-unlock progress and analytics.
// Every collaborator here is optional in a scene: a menu that finds none goes straight on.
#include <engine/core/Event.h>

#include <functional>

namespace game {

class AdsSettings;

/// WinMenu: announces the money multiplier fixed at the end of a won level.
class IMultiplierSource {
 public:
  virtual ~IMultiplierSource() = default;
  virtual engine::EventSink<int>& multiplierReceived() = 0;
};

/// The game analytics: one report per launch.
class IGameStartReporter {
 public:
  virtual ~IGameStartReporter() = default;
  virtual void GameStart() = 0;
};

/// NewMonster: the progress towards the next monster, which takes its turn after a win and
/// before the win menu. The end-of-level canvas shows the win menu once the unlock menu has
/// gone (unlockMenuHided), or at once while the earned monster is already unlocked.
class IUnlockProgress {
 public:
  virtual ~IUnlockProgress() = default;
  /// Handed over by the end-of-level canvas when it is created.
  virtual void Init(AdsSettings* adsSettings) = 0;
  /// The monster currently being earned is already unlocked.
  virtual bool IsUnlocked() const = 0;
  /// The progress is full: the unlock menu may be shown.
  virtual bool CanShowUnlockMenu() const = 0;
  virtual void AddProgress() = 0;
  virtual void ShowProgressPanel() = 0;
  virtual void DisableProgressPanel() = 0;
  /// Animates the panel to the new progress; `onComplete` runs when the fill ends.
  virtual void FillProgress(std::function<void()> onComplete) = 0;
  virtual void ShowUnlockMenu() = 0;
  virtual engine::EventSink<>& unlockMenuHided() = 0;
};

/// GlormReviver: brings the knocked-out monster back.
class IGlormReviver {
 public:
  virtual ~IGlormReviver() = default;
  virtual void Revive() = 0;
};

/// FightMenu: the prompt to finish the knocked-out boss off, beside the fight panel.
class IFinishHimPrompt {
 public:
  virtual ~IFinishHimPrompt() = default;
  virtual void ShowFinishHim() = 0;
  virtual void HideFinishHim() = 0;
};

/// The coins flying from the pay-out to the wallet's counter.
class ICoinFlight {
 public:
  virtual ~ICoinFlight() = default;
  /// `onComplete` (may be empty) runs when the last coin has arrived.
  virtual void Play(std::function<void()> onComplete) = 0;
};

/// The win screen's confetti.
class IWinConfetti {
 public:
  virtual ~IWinConfetti() = default;
  virtual void Play(float delay) = 0;
};

/// The dimmed background behind the end-of-level menus.
class IMenuBackground {
 public:
  virtual ~IMenuBackground() = default;
  virtual void Show() = 0;
};

/// ButtonWithAd: the look of a button that plays a rewarded video.
class IAdButtonLook {
 public:
  virtual ~IAdButtonLook() = default;
  virtual void RenderDefault() = 0;
  /// No video is available.
  virtual void RenderNoSignal() = 0;
};

}  // namespace game
