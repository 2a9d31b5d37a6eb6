#pragma once
// Forward declarations of the autoplay bot and its records.

namespace game {

class Autoplay;
struct AutoplayOptions;
struct ReplayResult;
class LevelObserver;
struct LevelReport;
struct RunRecording;
class SteeringBot;
struct TouchAction;
class ITouchSink;
class InjectorSink;

}  // namespace game
