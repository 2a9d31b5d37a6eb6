#pragma once
// The game's sound effects, made from oscillators, noise and envelopes: every run gives
// the same bytes. Each sound becomes content/sounds/<file>.wav (16-bit mono 44.1 kHz) and
// an AudioClip asset content/sounds/<Asset>.json naming it.
#include <engine/audio/AudioDecode.h>

#include <string>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 44100;

struct Sound {
  std::string file;   ///< "coin": content/sounds/coin.wav
  std::string asset;  ///< "Coin": content/sounds/Coin.json, the path "sounds/Coin" for fields
  engine::PcmData pcm;
};

/// Every sound, in a fixed order.
std::vector<Sound> Generate();

struct GeneratedFile {
  std::string path;   ///< content-relative
  std::string bytes;
};
/// The WAV and asset files of `sounds`.
std::vector<GeneratedFile> Files(const std::vector<Sound>& sounds);
/// Writes each file under `contentDir` through a temporary file and a rename.
bool WriteFiles(const std::vector<GeneratedFile>& files, const std::string& contentDir, std::string* error);

}  // namespace soundgen
