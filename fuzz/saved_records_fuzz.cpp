// Feeds arbitrary text to every saved record's reader, as if the store held it under
// that record's key. A text that loads must write back to a text that loads as the same
// record, and writing must be stable; a text that does not load must hand back the
// fallback untouched with a warning, never an error (errors end the game).
#include "FuzzKit.h"

#include <engine/platform/Application.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/SavedRecords.h>

#include <cstdint>
#include <string>

using namespace game;

namespace {

// Fallbacks unlike anything a text would load as, so a fallback is told apart.
LevelRecord Odd(LevelRecord) { return {-7, -7}; }
MoneyRecord Odd(MoneyRecord) { return {-7}; }
SettingsRecord Odd(SettingsRecord) { return {false, false}; }
GlormCollectionRecord Odd(GlormCollectionRecord) { return {{"\x01"}, "\x01", "\x01"}; }
HatsCollectionRecord Odd(HatsCollectionRecord) { return {{"\x01"}, "\x01"}; }
UpgradesRecord Odd(UpgradesRecord) { return {-7, -7}; }
DateTimeRecord Odd(DateTimeRecord) { return {-7, -7, -7, -7, -7, -7}; }

template <class R>
void Probe(const char* key, const std::string& text) {
  JsonSaveLoad store;
  const R fallback = Odd(R{});
  engine::PlayerPrefs::SetString(key, text);
  fuzzkit::LogTap log;
  const R loaded = store.Load(fallback);
  fuzzkit::Check(log.errors() == 0, "a stored record never logs an error");
  if (log.warnings() > 0) {
    fuzzkit::Check(loaded == fallback, "an unreadable record gives the fallback");
    fuzzkit::Check(engine::PlayerPrefs::GetString(key) == text, "an unreadable record stays stored as it was");
    return;
  }
  store.Save(loaded);
  const std::string written = engine::PlayerPrefs::GetString(key);
  const R back = store.Load(fallback);
  fuzzkit::Check(log.warnings() == 0, "a written record reads back without a warning");
  fuzzkit::Check(back == loaded, "a written record reads back unchanged");
  store.Save(back);
  fuzzkit::Check(engine::PlayerPrefs::GetString(key) == written, "writing a record is stable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzzkit::LogTap quiet;
    engine::Application::SetPersistentDataPath(fuzzkit::Scratch());
    engine::PlayerPrefs::Reload();
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Probe<LevelRecord>(JsonSaveLoad::SavedLevelKey, text);
  Probe<MoneyRecord>(JsonSaveLoad::SavedMoneyKey, text);
  Probe<SettingsRecord>(JsonSaveLoad::SavedSettingsKey, text);
  Probe<GlormCollectionRecord>(JsonSaveLoad::SavedGlormCollectionKey, text);
  Probe<HatsCollectionRecord>(JsonSaveLoad::SavedHatsCollectionKey, text);
  Probe<UpgradesRecord>(JsonSaveLoad::SavedUpgradesKey, text);
  Probe<DateTimeRecord>(JsonSaveLoad::SavedDataTimeKey, text);
  return 0;
}
