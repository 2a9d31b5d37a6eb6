/*
 * Turns the recipes into files in three stages that share no state: one renders each sound and
 * scales it to its peak, one encodes the results as bytes in memory, and one puts those bytes on
 * disk. Because encoding stands apart from writing, the check mode can compare bytes without
 * touching the content folder.
 */
#include "Sounds.h"

#include <soundgen/SoundGen.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace soundgen {

std::vector<Sound> Generate() {
  struct Recipe {
    const char* file;
    const char* asset;
    Buffer (*make)();
    double peak;  // loudness against the others: interface sounds sit lower
  };
  // Row order is the order of the sounds and so of the files made from them.
  const Recipe recipes[] = {
      {"footstep", "Footstep", Footstep, 0.6}, {"smash", "Smash", Smash, 0.9},   {"coin", "Coin", Coin, 0.7},
      {"pop", "Pop", GrowthPop, 0.7},          {"punch", "Punch", Punch, 0.9},   {"whoosh", "Whoosh", Whoosh, 0.6},
      {"click", "Click", Click, 0.5},          {"win", "Win", WinJingle, 0.8},
  };
  std::vector<Sound> out;
  for (const Recipe& r : recipes) out.push_back({r.file, r.asset, ToPcm(r.make(), r.peak)});
  return out;
}

std::vector<GeneratedFile> Files(const std::vector<Sound>& sounds) {
  std::vector<GeneratedFile> files;
  for (const Sound& s : sounds) {
    auto wav = engine::EncodeWav16(s.pcm);
    files.push_back({"sounds/" + s.file + ".wav", std::string(wav.begin(), wav.end())});
    // "coin" and "Coin" give sounds/coin.wav and sounds/Coin.json. Names enter the JSON unescaped,
    // so they must hold no quotes or backslashes.
    files.push_back({"sounds/" + s.asset + ".json",
                     "{\"kind\": \"asset\", \"type\": \"AudioClip\", \"fields\": {\"_file\": \"sounds/" + s.file +
                         ".wav\"}}\n"});
  }
  return files;
}

bool WriteFiles(const std::vector<GeneratedFile>& files, const std::string& contentDir, std::string* error) {
  namespace fs = std::filesystem;
  // Stops at the first failure; files handled before it stay replaced.
  for (const GeneratedFile& f : files) {
    fs::path target = fs::path(contentDir) / f.path;
    fs::path temp = target;
    temp += ".tmp";
    std::error_code ec;
    // The result is not checked here: a folder that could not be made shows up as a failed write
    // below.
    fs::create_directories(target.parent_path(), ec);
    {
      // The inner block closes the stream before the rename. A failed open also ends in the flush
      // test, since the stream stays in its failed state.
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
      if (!out.flush()) {
        if (error) *error = "cannot write " + temp.string();
        return false;
      }
    }
    // The temporary file lies beside its target, so the rename swaps in a complete file.
    fs::rename(temp, target, ec);
    if (ec) {
      if (error) *error = "cannot replace " + target.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace soundgen
