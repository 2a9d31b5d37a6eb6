#pragma once
// Declarations of the HUD's types, for headers that only hold pointers to them.
namespace game {
class AdButton;
class AddMoneyAnimation;
class AddedMoney;
class ButtonWithAd;
class CanvasScalerSetup;
class CellLevels;
class CoinCollectAnimation;
class FpsCounter;
class FpsView;
class Hand;
class Helper;
class IncreaseProgressView;
class LevelProgressCounter;
class PulsingAnimation;
class SettingToggleView;
class TutorView;
class TwistAnimation;
class UIBackground;
class WinConfetti;
struct FPSColor;
}  // namespace game
