// docshots --out DIR [--content DIR] [--size WxH]: writes DIR/smash.png, a building's pieces
// in the air a moment after the monster broke it, DIR/roadside-giants.png, the street's lamps
// and trees with the giants fighting beyond it, DIR/last-shape.png, the monster
// in its last shape further along the first level's road, DIR/boss-fight.png, the fight at
// the road's end, and DIR/boss-landed.png, the launched boss where it came to rest, played
// there by the autoplay bot, and DIR/crowd.png, the crowd on the road's first straight as the
// monster tramples its first figure, (the level's start needs no bot: `glorm --screenshot` takes it). Offscreen GL, no
// display needed; the player's saved game is never touched.
// docshots --out DIR --arena: writes DIR/arena-hud.png instead, the bot some seconds into the
// first arena's fight with its rivals, their power labels, the leaderboard and edge arrows.
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/core/Transform.h>
#include <engine/platform/Application.h>
#include <engine/render/Camera.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderSystem.h>
#include <offscreen/OffscreenTool.h>
#include <engine/render/Screenshot.h>
#include <engine/ui/UISystem.h>
#include <game/autoplay/Autoplay.h>
#include <game/fight/GigantBattler.h>
#include <game/monster/Reincarnator.h>
#include <game/world/Explodeable.h>
#include <game/world/Stickman.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool Capture(const engine::RenderDevice& device, const fs::path& file) {
  std::string error;
  if (!engine::WritePng(file.string(), engine::CaptureScreen(device), &error)) {
    std::fprintf(stderr, "docshots: cannot write %s: %s\n", file.c_str(), error.c_str());
    return false;
  }
  const auto& stats = engine::RenderSystem::Get().stats();
  const int interfaceDraws = engine::UISystem::Current().lastDrawCalls();
  std::printf("docshots: wrote %s; draw calls %d (world %d, interface %d), %lld triangles\n", file.c_str(),
              stats.drawCalls + interfaceDraws, stats.drawCalls, interfaceDraws, static_cast<long long>(stats.triangles));
  return true;
}

/// The fight's pictures: a second and a half into the fight, and the frame the fight is won.
/// Returns false once both are taken (or one could not be written).
bool FightShots(const engine::RenderDevice& device, const game::LevelObserver& level, const fs::path& out, int& fightFrames,
                bool& failed) {
  if (!level.Saw("FightStarted")) return true;
  if (++fightFrames == 90 && !Capture(device, out / "boss-fight.png")) failed = true;
  if (level.Saw("FightWon")) {
    if (!Capture(device, out / "boss-landed.png")) failed = true;
    return false;
  }
  return !failed;
}

/// Whether the giants' battle stands well inside the picture, near enough to read.
bool GiantsInView() {
  const engine::Camera* camera = engine::Camera::main();
  const auto* battle = engine::World::Current()->FindObjectOfType<game::GigantBattler>();
  if (!camera || !battle) return false;
  const engine::Vector3 v = camera->WorldToViewportPoint(battle->transform()->position() + engine::Vector3{0, 6, 0});
  return v.z > 0 && v.z < 80 && v.x > 0.2f && v.x < 0.8f && v.y > 0.5f && v.y < 0.92f;
}

/// The first arena a few seconds after it opened, once the leaderboard has been re-sorted
/// and a rival is out of view (its arrow at the edge). False when the picture was not taken.
bool ArenaShot(engine::World& world, engine::RenderDevice& device, const fs::path& out) {
  game::AutoplayOptions options;
  options.levels = 1;
  options.startScene = "IO_Level1";
  options.maxLevelSeconds = 240;
  game::Autoplay run(world, options);
  if (!run.Start()) return false;
  int arenaFrames = 0;
  for (int frame = 0; frame < 60 * 240 && run.Step(); ++frame) {
    device.Finish();
    const game::LevelObserver& level = run.level();
    if (level.arenaStarted() && ++arenaFrames >= 60 * 7) return Capture(device, out / "arena-hud.png");
    device.Present();
  }
  std::fprintf(stderr, "docshots: the arena never ran long enough for its picture\n");
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, content = DOCSHOTS_CONTENT_DIR;
  int width = 720, height = 1280;
  bool arena = false;
  for (int i = 1; i < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--arena") {
      arena = true;
      --i;
      continue;
    }
    if (i + 1 >= argc) {
      out.clear();
      break;
    }
    const std::string v = argv[i + 1];
    if (a == "--out") out = v;
    else if (a == "--content") content = v;
    else if (a == "--size" && std::sscanf(v.c_str(), "%dx%d", &width, &height) == 2) {}
    else out.clear(), i = argc;
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: docshots --out DIR [--content DIR] [--size WxH] [--arena]\n");
    return 2;
  }
  fs::create_directories(out);
  // The tool's throwaway data folder: the bot's progress must not become anybody's save.
  auto device = offscreen::StartOffscreenTool("docshots", content, width, height);
  if (!device) return 3;

  int status = 1;
  {
    engine::World world;
    engine::RenderSystem::Get().AttachDevice(device.get());
    engine::UISystem::Current().AttachDevice(device.get());
    if (arena) return ArenaShot(world, *device, out) ? 0 : 1;
    game::AutoplayOptions options;
    options.levels = 1;
    game::Autoplay run(world, options);
    if (!run.Start()) return 1;
    int lastShapeSince = -1, fightFrames = 0;
    bool lastShape = false, fightFailed = false;
    // The first building the monster breaks (a prop of many pieces), while it is still small
    // enough to leave the pieces in view.
    int smashAt = -1, now = 0;
    bool smashShot = false, giantsShot = false;
    std::vector<engine::Connection> smashes;
    auto listenForSmashes = [&] {
      if (!smashes.empty()) return;
      for (game::Explodeable* p : engine::World::Current()->FindObjectsOfType<game::Explodeable>())
        smashes.push_back(p->Exploded.Connect([&](game::Explodeable* e) {
          if (smashAt < 0 && e->children().size() >= 8) smashAt = now;
        }));
    };
    // The crowd a few frames after the first figure went down: the burst in the air, the rest standing.
    int trampledAt = -1;
    bool crowdShot = false;
    // The draw-call goal is for the busiest frame of the whole run, not the pictured ones.
    int busiest = -1, busiestWorld = 0, busiestInterface = 0, busiestFrame = 0;
    constexpr int kMaxFrames = 60 * 90;
    for (int frame = 0; frame < kMaxFrames && run.Step(); ++frame) {
      device->Finish();
      const int worldDraws = engine::RenderSystem::Get().stats().drawCalls;
      const int interfaceDraws = engine::UISystem::Current().lastDrawCalls();
      if (worldDraws + interfaceDraws > busiest) {
        busiest = worldDraws + interfaceDraws;
        busiestWorld = worldDraws;
        busiestInterface = interfaceDraws;
        busiestFrame = frame;
      }
      game::LevelObserver& level = run.level();
      now = frame;
      if (level.glorm()) listenForSmashes();
      if (!smashShot && smashAt >= 0 && frame - smashAt >= 8) {  // the pieces a moment into their flight
        smashShot = true;
        if (!Capture(*device, fs::path(out) / "smash.png")) break;
      }
      if (trampledAt < 0)
        for (game::Stickman* s : engine::World::Current()->FindObjectsOfType<game::Stickman>())
          if (!s->isLife()) trampledAt = frame;
      if (!crowdShot && trampledAt >= 0 && frame - trampledAt >= 6) {
        crowdShot = true;
        if (!Capture(*device, fs::path(out) / "crowd.png")) break;
      }
      if (!giantsShot && level.Saw("LevelStarted") && !level.Saw("FightStarted") && GiantsInView()) {
        giantsShot = true;
        if (!Capture(*device, fs::path(out) / "roadside-giants.png")) break;
      }
      const game::Reincarnator* r = level.reincarnator();
      if (!lastShape && r && r->CurrentStage() == r->MaxStage() && !r->ReincarnationIsActive()) {
        if (lastShapeSince < 0) lastShapeSince = frame;
        // Half a second after the change, once the growth effects have settled.
        if (frame - lastShapeSince >= 30) {
          lastShape = true;
          if (!Capture(*device, fs::path(out) / "last-shape.png")) break;
        }
      }
      if (!FightShots(*device, level, out, fightFrames, fightFailed)) {
        status = lastShape && !fightFailed ? 0 : 1;
        break;
      }
      device->Present();
    }
    std::printf("docshots: busiest frame %d: draw calls %d (world %d, interface %d)\n", busiestFrame, busiest,
                busiestWorld, busiestInterface);
    if (!lastShape) std::fprintf(stderr, "docshots: the monster never reached its last shape\n");
    if (!giantsShot) std::fprintf(stderr, "docshots: the giants never came into view\n");
    if (status != 0) std::fprintf(stderr, "docshots: no pictures of the whole fight\n");
  }
  return status;
}
