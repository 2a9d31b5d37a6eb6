#pragma once
// Declarations of the arena views' types, for headers that only hold pointers to them.
namespace game {
class IndicatorHolder;
class IndicatorPivot;
class IOEnemyPointer;
class IOEnemyPointerList;
class IOIndicatorListView;
class IOIndicatorView;
class IOSizeListView;
class IOSizeView;
class IOSortedIndicators;
class IOStrip;
}  // namespace game
