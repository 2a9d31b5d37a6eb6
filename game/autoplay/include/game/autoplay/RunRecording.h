#pragma once
// A recorded autoplay run: the random seed, the frame length, where it started, every
// frame's actions and every frame's state hash. Saved as one JSON file.
#include <game/autoplay/TouchAction.h>

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct RunRecording {
  struct Step {
    int frame = 0;
    TouchAction action;
  };

  uint64_t seed = 0;
  float dt = 1.0f / 60.0f;
  std::string startScene;
  int levels = 0;
  std::vector<Step> actions;      ///< in the order performed
  std::vector<uint64_t> hashes;   ///< one per frame, after the frame

  int frames() const { return static_cast<int>(hashes.size()); }

  /// Written through a temporary file and renamed. False with a message on failure.
  bool Save(const std::string& file, std::string* error = nullptr) const;
  /// False with a message naming the file when it is missing or malformed.
  static bool Load(const std::string& file, RunRecording& out, std::string* error = nullptr);
};

}  // namespace game
