#pragma once
// Declarations of the menu framework's types, for headers that only hold pointers to them.
namespace game {
class BaseMenu;
class CameraRigAnimation;
class EmergenceAnimation;
class MenuBackGround;
class TargetForCamera;
}  // namespace game
