#include <NerrinPlugin/Launcher/NerrinID.h>

#include <engine/platform/Application.h>
#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>

namespace NerrinPlugin::Launcher {
namespace {

struct State {
  std::function<void(std::string_view)> logger;
  std::function<std::string()> deviceId;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

std::string NerrinID::Value() {
  using engine::PlayerPrefs;
  const std::string key(KEY);
  const PlayerPrefs::Kind stored = PlayerPrefs::KindOf(key);
  std::string id = stored == PlayerPrefs::Kind::String ? PlayerPrefs::GetString(key, "") : std::string();
  if (!id.empty()) return id;

  std::string device = S().deviceId ? S().deviceId() : engine::Application::deviceUniqueIdentifier();
  id = std::string(Prefix) + device;
  if (stored != PlayerPrefs::Kind::Absent && stored != PlayerPrefs::Kind::String) {
    // The services key their data by the stored id: a row this version cannot read may be one
    // a later version wrote, and replacing it would split the player's data in two.
    engine::Log::Warning("NerrinID: the stored id is not text; using " + id +
                         " for this run and leaving what is stored as it is");
    return id;
  }
  if (device.empty()) {
    // Storing the bare prefix would give every such device the same id for good;
    // ask again next run instead.
    engine::Log::Warning("NerrinID: no device identifier available, using " + id + " for this run");
    return id;
  }
  PlayerPrefs::SetString(key, id);
  // Saved at once: the services key their data by this id, and a kill before the
  // next save would lose it.
  PlayerPrefs::Save();
  std::string message = "NerrinID generated: " + id;
  if (S().logger)
    S().logger(message);
  else
    engine::Log::Message(message);
  return id;
}

void NerrinID::SetLogger(std::function<void(std::string_view)> logger) { S().logger = std::move(logger); }

void NerrinID::SetDeviceIdSource(std::function<std::string()> source) { S().deviceId = std::move(source); }

}  // namespace NerrinPlugin::Launcher
