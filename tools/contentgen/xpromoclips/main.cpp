// xpromoclips --out DIR [--content DIR] [--size WxH] [--ffmpeg PATH]: the built-in
// cross-promotion clips, short loops of our own game played by the autoplay bot and rendered
// offscreen, each piped frame by frame to the ffmpeg tool and encoded as H.264 MP4:
//   DIR/GlormRoad.mp4   the small monster setting off down the first road, smashing props;
//   DIR/GlormGrowth.mp4 further along, the monster grown, breaking bigger buildings;
//   DIR/GlormFight.mp4  the boss fight at the road's end.
// Beside each clip goes its VideoClip asset (DIR/<name>.json, "_file" under DIR's content
// path), so Resources can name it. Offscreen GL, no display needed; the player's saved game
// is never touched.
#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderSystem.h>
#include <offscreen/OffscreenTool.h>
#include <engine/render/Screenshot.h>
#include <engine/ui/UISystem.h>
#include <game/autoplay/Autoplay.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFps = 30;
constexpr float kSeconds = 4.0f;
constexpr float kFade = 0.25f;  // in from black and out to it, so the loop's seam is a blink

struct ClipPlan {
  const char* name;
  const char* event;  ///< the level hub event the clip is timed from
  float after;        ///< seconds of play after that event before the clip starts
};

// From the start of the road (past the start menu's hint), later on it, and the fight.
const ClipPlan kPlans[] = {
    {"GlormRoad", "LevelStarted", 1.5f},
    {"GlormGrowth", "LevelStarted", 12.0f},
    {"GlormFight", "FightStarted", 0.5f},
};

struct Encoder {
  FILE* pipe = nullptr;
  int frames = 0;
};

Encoder StartEncoder(const std::string& ffmpeg, const fs::path& file, int width, int height) {
  const float fadeOut = kSeconds - kFade;
  // One thread and fixed settings: the same frames give the same bytes.
  const std::string cmd = "'" + ffmpeg + "' -v error -nostdin -y -f rawvideo -pix_fmt rgba -s " +
                          std::to_string(width) + "x" + std::to_string(height) + " -r " + std::to_string(kFps) +
                          " -i - -vf fade=t=in:st=0:d=" + std::to_string(kFade) +
                          ",fade=t=out:st=" + std::to_string(fadeOut) + ":d=" + std::to_string(kFade) +
                          " -c:v libx264 -preset slow -crf 28 -pix_fmt yuv420p -profile:v main -g 60 -bf 2"
                          " -threads 1 -movflags +faststart -an -map_metadata -1 -fflags +bitexact"
                          " -flags:v +bitexact '" + file.string() + "'";
  Encoder e;
  e.pipe = popen(cmd.c_str(), "w");
  return e;
}

bool WriteAsset(const fs::path& out, const std::string& contentFolder, const std::string& name) {
  std::ofstream f(out / (name + ".json"), std::ios::binary);
  f << "{\"kind\": \"asset\", \"type\": \"VideoClip\", \"fields\": {\"_file\": \"" << contentFolder << "/" << name
    << ".mp4\"}}\n";
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, content = XPROMOCLIPS_CONTENT_DIR, ffmpeg = "ffmpeg";
  int width = 360, height = 640;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--out") out = v;
    else if (a == "--content") content = v;
    else if (a == "--ffmpeg") ffmpeg = v;
    else if (a == "--size" && std::sscanf(v.c_str(), "%dx%d", &width, &height) == 2) {}
    else out.clear(), i = argc;
  }
  if (out.empty() || width <= 0 || height <= 0 || width % 2 || height % 2) {
    std::fprintf(stderr, "usage: xpromoclips --out DIR [--content DIR] [--size WxH, even] [--ffmpeg PATH]\n");
    return 2;
  }
  fs::create_directories(out);
  // The assets name their clip by content path: the output folder's place under content/.
  std::string contentFolder = fs::relative(fs::absolute(out), fs::absolute(content)).generic_string();
  if (contentFolder.empty() || contentFolder.rfind("..", 0) == 0) contentFolder = fs::path(out).filename().string();

  auto device = offscreen::StartOffscreenTool("xpromoclips", content, width, height);
  if (!device) return 3;

  const int clipFrames = static_cast<int>(kSeconds * kFps);
  constexpr int kClips = static_cast<int>(std::size(kPlans));
  std::vector<Encoder> encoders(kClips);
  std::vector<double> since(kClips, -1);
  int done = 0, status = 0;
  {
    engine::World world;
    engine::RenderSystem::Get().AttachDevice(device.get());
    // After the render system, so the interface draws over the scene.
    engine::UISystem::Current().AttachDevice(device.get());
    game::AutoplayOptions options;
    options.levels = 1;
    options.dt = 1.0f / kFps;
    game::Autoplay run(world, options);
    if (!run.Start()) return 1;
    const double dt = 1.0 / kFps;
    for (int frame = 0; frame < kFps * 120 && done < kClips && run.Step(); ++frame) {
      device->Finish();
      game::LevelObserver& level = run.level();
      engine::Image image;
      for (int i = 0; i < kClips; ++i) {
        Encoder& e = encoders[i];
        if (e.frames >= clipFrames) continue;
        if (since[i] < 0 && level.Saw(kPlans[i].event)) since[i] = 0;
        if (since[i] < 0) continue;
        since[i] += dt;
        if (since[i] < kPlans[i].after) continue;
        if (!e.pipe) {
          e = StartEncoder(ffmpeg, fs::path(out) / (std::string(kPlans[i].name) + ".mp4"), width, height);
          if (!e.pipe) {
            std::fprintf(stderr, "xpromoclips: cannot start %s\n", ffmpeg.c_str());
            return 3;
          }
        }
        if (image.rgba.empty()) image = engine::CaptureScreen(*device);
        if (std::fwrite(image.rgba.data(), 1, image.rgba.size(), e.pipe) != image.rgba.size()) {
          std::fprintf(stderr, "xpromoclips: the encoder of %s stopped taking frames\n", kPlans[i].name);
          status = 1;
        }
        if (++e.frames == clipFrames) {
          const int rc = pclose(e.pipe);
          e.pipe = nullptr;
          ++done;
          if (rc != 0 || !WriteAsset(out, contentFolder, kPlans[i].name)) {
            std::fprintf(stderr, "xpromoclips: encoding %s failed\n", kPlans[i].name);
            status = 1;
          } else {
            const auto bytes = fs::file_size(fs::path(out) / (std::string(kPlans[i].name) + ".mp4"));
            std::printf("xpromoclips: wrote %s.mp4 (%dx%d, %d frames, %ju bytes)\n", kPlans[i].name, width, height,
                        clipFrames, static_cast<uintmax_t>(bytes));
          }
        }
      }
      device->Present();
    }
  }
  for (Encoder& e : encoders)
    if (e.pipe) pclose(e.pipe);
  if (const char* data = std::getenv("GLORM_DATA_DIR")) fs::remove_all(data);  // the tool's throwaway folder
  if (done < kClips) {
    std::fprintf(stderr, "xpromoclips: the run ended before every clip was filmed (%d of %d)\n", done, kClips);
    return 1;
  }
  return status;
}
