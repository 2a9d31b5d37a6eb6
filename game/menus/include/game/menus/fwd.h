#pragma once
// Declarations of the menu framework's types, for headers that only hold pointers to them.
namespace game {
class AnimatedAlpha;
class BaseMenu;
class CameraRigAnimation;
class EmergenceAnimation;
class EndGameCanvas;
class EndPlatformMenu;
class GameCanvas;
class LoseMenu;
class MenuBackGround;
class NextLevelButton;
class StartMenu;
class TargetForCamera;
class WinMenu;
class WinMenuView;
}  // namespace game
