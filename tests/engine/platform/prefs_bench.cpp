// Cost of the write-through that every settled record change pays: one changed key,
// one transaction, fsync'd (WAL, synchronous=FULL), in stores of different sizes.
#include <benchmark/benchmark.h>
#include <engine/platform/Application.h>
#include <engine/platform/PlayerPrefs.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using namespace engine;

static void BM_SaveOneChangedKey(benchmark::State& state) {
  // On the real disk, not tmpfs: the fsync is most of the figure.
  auto dir = std::filesystem::temp_directory_path() / ("glorm-prefs-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  PlayerPrefs::Close();
  Application::SetPersistentDataPath(dir.string());
  for (int64_t i = 0; i < state.range(0); ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(64, 'x'));
  PlayerPrefs::Save();

  int value = 0;
  for (auto _ : state) {
    PlayerPrefs::SetInt("SavedMoneyKey", ++value);
    if (!PlayerPrefs::Save()) state.SkipWithError("save failed");
  }
  PlayerPrefs::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveOneChangedKey)->Arg(16)->Arg(1024)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
