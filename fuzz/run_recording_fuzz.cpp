// Feeds arbitrary text to the run-recording reader. A recording that loads must save to
// a file that loads as the very same recording, and saving must be stable.
#include "FuzzKit.h"

#include <game/autoplay/RunRecording.h>

#include <cstdint>
#include <string>

using game::RunRecording;

namespace {

// Compares `dt` and the positions without tolerance, so saving must write enough digits to read
// back the very same numbers.
bool Same(const RunRecording& a, const RunRecording& b) {
  if (a.seed != b.seed || a.dt != b.dt || a.startScene != b.startScene || a.levels != b.levels ||
      a.hashes != b.hashes || a.actions.size() != b.actions.size())
    return false;
  // The sizes were found equal above, so one index is in range for both lists.
  for (size_t i = 0; i < a.actions.size(); ++i) {
    const auto& x = a.actions[i];
    const auto& y = b.actions[i];
    if (x.frame != y.frame || x.action.kind != y.action.kind || x.action.finger != y.action.finger ||
        x.action.position.x != y.action.position.x || x.action.position.y != y.action.position.y)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The loader takes a path, so the input goes through a scratch file that each run overwrites.
  const std::string file = fuzzkit::WriteScratch("run.json", std::string_view(reinterpret_cast<const char*>(data), size));
  RunRecording loaded;
  std::string error;
  if (!RunRecording::Load(file, loaded, &error)) {
    fuzzkit::Check(!error.empty(), "a refused recording says why");
    return 0;
  }
  const std::string again = fuzzkit::Scratch() + "/again.json";
  fuzzkit::Check(loaded.Save(again, &error), "a loaded recording saves");
  // Keep the first save's text now, as the second save below goes to the same file.
  const std::string written = fuzzkit::ReadFile(again);
  RunRecording back;
  fuzzkit::Check(RunRecording::Load(again, back, &error), "a saved recording loads");
  fuzzkit::Check(Same(back, loaded), "a saved recording loads unchanged");
  // The order matters: `&&` saves first and only then reads the file, so the comparison sees the
  // second save's text and not the first's.
  fuzzkit::Check(back.Save(again, &error) && fuzzkit::ReadFile(again) == written, "saving is stable");
  return 0;
}
