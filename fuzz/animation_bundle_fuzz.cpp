// Feeds arbitrary bytes to the crowd figures' bundle reader. A bundle that parses must give
// every figure's poses at any time without reading outside its pose table.
#include "FuzzKit.h"

#include <engine/render/AnimationBundle.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto bundle = engine::AnimationBundle::Parse({data, size}, &error);
  fuzzkit::Check(bool(bundle) == error.empty(), "a refused bundle says why, a parsed one says nothing");
  if (!bundle) return 0;
  for (const auto& f : bundle->figures()) {
    const size_t rows = f->data().poses.size() / (static_cast<size_t>(f->boneCount()) * 12);
    for (int clip = -1; clip <= static_cast<int>(f->data().clips.size()); ++clip)
      for (double t : {0.0, 0.37, 1e3, -4.0, 1e12}) {
        const engine::AnimationPose p = f->PoseAt(clip, t);
        fuzzkit::Check(p.frameA >= 0 && static_cast<size_t>(p.frameA) < rows && p.frameB >= 0 &&
                           static_cast<size_t>(p.frameB) < rows && p.blend >= 0 && p.blend <= 1,
                       "a pose names rows of the pose table");
      }
    const auto& idx = f->data().mesh.submeshes.at(0);
    for (uint32_t i : idx) fuzzkit::Check(i < f->data().mesh.vertices.size(), "indices name vertices");
  }
  return 0;
}
