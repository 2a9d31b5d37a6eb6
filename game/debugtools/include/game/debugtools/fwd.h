#pragma once
// Declarations of the debug tools' types, for headers that only hold pointers to them.
namespace game {
class DebugBuildOnly;
class TestLevelMenu;
class TestLockHatButton;
class TestMoneyButton;
class TestPush;
}  // namespace game
