#pragma once
// Vibration feedback behind one master switch. Desktops have no motor: calls are
// logged while enabled so a run shows where the phone would buzz.
#include <cstdint>
#include <span>

namespace engine {

/// The phones' short feedback kinds: a light tick for picking something, impacts of
/// three weights and the outcome buzzes.
enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

/// The type's name as the log shows it ("Selection").
const char* HapticTypeName(HapticType type);

class Haptics {
 public:
  /// One short default pulse.
  static void Vibrate();
  /// One feedback pulse of the platform's kind `type`.
  static void Feedback(HapticType type);
  /// Alternating off/on durations in milliseconds, starting with a wait (Android's
  /// convention); `repeat` is the index to loop from, or -1 to play once.
  static void VibratePattern(std::span<const int64_t> patternMs, int repeat = -1);
  static void Cancel();

  /// The master switch (the player's vibration setting); on by default.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
};

}  // namespace engine
