/*
 * Stands in for vibration by writing each request to the log as a message. One atomic flag, on at
 * start, gates the requests; while it is off they return without logging.
 */
#include <engine/platform/Haptics.h>
#include <engine/platform/Log.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

namespace engine {
namespace {

std::atomic<bool> gEnabled{true};

}  // namespace

void Haptics::Vibrate() {
  if (gEnabled) Log::Message("Haptics: vibrate");
}

const char* HapticTypeName(HapticType type) {
  switch (type) {
    case HapticType::Selection: return "Selection";
    case HapticType::Success: return "Success";
    case HapticType::Warning: return "Warning";
    case HapticType::Failure: return "Failure";
    case HapticType::LightImpact: return "LightImpact";
    case HapticType::MediumImpact: return "MediumImpact";
    case HapticType::HeavyImpact: return "HeavyImpact";
  }
  // Reached only by a value cast from outside the enum.
  return "Unknown";
}

void Haptics::Feedback(HapticType type) {
  if (!gEnabled) return;
  // Pulses come with every pick-up: the line is put together without the heap.
  char text[64];
  const int n = std::snprintf(text, sizeof text, "Haptics: feedback %s", HapticTypeName(type));
  // snprintf returns the length it wanted, not what fitted, and a negative number on error. The
  // clamp to 0..63 keeps the view inside the buffer; "Haptics: feedback MediumImpact" takes 30.
  Log::Message(std::string_view(text, static_cast<size_t>(std::max(0, std::min(n, int(sizeof text) - 1)))));
}

void Haptics::VibratePattern(std::span<const int64_t> patternMs, int repeat) {
  if (!gEnabled) return;
  std::string text = "Haptics: pattern [";
  for (size_t i = 0; i < patternMs.size(); ++i) {
    if (i) text += ", ";
    text += std::to_string(patternMs[i]);
  }
  // A pattern of 0, 50, 100 with repeat -1 logs as "pattern [0, 50, 100] repeat -1"; an empty one
  // shows "[]".
  text += "] repeat " + std::to_string(repeat);
  Log::Message(text);
}

void Haptics::Cancel() {
  if (gEnabled) Log::Message("Haptics: cancel");
}

void Haptics::SetEnabled(bool enabled) { gEnabled = enabled; }
bool Haptics::IsEnabled() { return gEnabled; }

}  // namespace engine
