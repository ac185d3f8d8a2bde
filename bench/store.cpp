// Settings store latency: a write is a committed transaction on the file, a read is served from
// memory. The file store lives in a fresh temporary directory per benchmark.
#include "platform/store/store.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <system_error>

namespace {
namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "outwit-bench-store-XXXXXX").string();
    if (mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A store holding the keys of a player well into the game: 100 levels with their stars.
void fillLikeAPlayer(outwit::Store& store) {
  store.setInt("Level", 60);
  store.setInt("HintInt", 4);
  for (int n = 1; n <= 100; ++n) {
    store.setInt("Level" + std::to_string(n), 1);
    store.setInt("Level" + std::to_string(n) + "Stars", n % 3 + 1);
  }
}

void BM_SetIntFile(benchmark::State& state) {
  TempDir dir;
  auto store = outwit::SqliteStore::openFile(outwit::storeFileIn(dir.path()));
  fillLikeAPlayer(*store);
  int32_t value = 0;
  for (auto _ : state) store->setInt("Level7Stars", ++value);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntFile);

void BM_SetStringFile(benchmark::State& state) {
  TempDir dir;
  auto store = outwit::SqliteStore::openFile(outwit::storeFileIn(dir.path()));
  fillLikeAPlayer(*store);
  std::string value = "12:34:56.0000000";
  int n = 0;
  for (auto _ : state) {
    value.back() = static_cast<char>('0' + (++n % 10));
    store->setString("_timer", value);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetStringFile);

void BM_SetIntInMemory(benchmark::State& state) {
  auto store = outwit::SqliteStore::openInMemory();
  fillLikeAPlayer(*store);
  int32_t value = 0;
  for (auto _ : state) store->setInt("Level7Stars", ++value);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntInMemory);

void BM_GetIntFile(benchmark::State& state) {
  TempDir dir;
  auto store = outwit::SqliteStore::openFile(outwit::storeFileIn(dir.path()));
  fillLikeAPlayer(*store);
  const bool present = state.range(0) != 0;
  const char* key = present ? "Level57Stars" : "Level57Missing";
  for (auto _ : state) benchmark::DoNotOptimize(store->getInt(key));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntFile)->ArgName("present")->Arg(1)->Arg(0);

// Start-up cost: opening and checking a store file that holds a player's progress.
void BM_OpenFile(benchmark::State& state) {
  TempDir dir;
  const fs::path file = outwit::storeFileIn(dir.path());
  fillLikeAPlayer(*outwit::SqliteStore::openFile(file));
  for (auto _ : state) benchmark::DoNotOptimize(outwit::SqliteStore::openFile(file));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenFile);

}  // namespace
