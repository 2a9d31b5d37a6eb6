#include <engine/platform/Haptics.h>
#include <engine/platform/Log.h>

#include <atomic>
#include <string>

namespace engine {
namespace {

std::atomic<bool> gEnabled{true};

}  // namespace

void Haptics::Vibrate() {
  if (gEnabled) Log::Message("Haptics: vibrate");
}

void Haptics::VibratePattern(std::span<const int64_t> patternMs, int repeat) {
  if (!gEnabled) return;
  std::string text = "Haptics: pattern [";
  for (size_t i = 0; i < patternMs.size(); ++i) {
    if (i) text += ", ";
    text += std::to_string(patternMs[i]);
  }
  text += "] repeat " + std::to_string(repeat);
  Log::Message(text);
}

void Haptics::Cancel() {
  if (gEnabled) Log::Message("Haptics: cancel");
}

void Haptics::SetEnabled(bool enabled) { gEnabled = enabled; }
bool Haptics::IsEnabled() { return gEnabled; }

}  // namespace engine
