#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/settings/sqlite_settings.h"

namespace {

// A settings file in a fresh temp folder holding one flushed key, removed afterwards.
class ScratchSettings {
 public:
  ScratchSettings() {
    std::string pattern = (std::filesystem::temp_directory_path() / "settings-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    auto opened = engine::SqliteSettings::open(folder_ / "settings.db");
    store_ = std::move(opened.store);
    if (!store_) return;
    store_->setString("player.name", "Ada");
    store_->flush();
  }
  ~ScratchSettings() {
    store_.reset();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  ScratchSettings(const ScratchSettings&) = delete;
  ScratchSettings& operator=(const ScratchSettings&) = delete;

  engine::SqliteSettings* store() { return store_.get(); }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::SqliteSettings> store_;
};

// The common frame: the game sets what it already set, and the end-of-frame flush finds nothing to do.
void BM_SettingsFlushAfterUnchangedWrite(benchmark::State& state) {
  ScratchSettings scratch;
  engine::SqliteSettings* store = scratch.store();
  if (store == nullptr) return state.SkipWithError("could not open a settings file");
  for (auto _ : state) {
    store->setString("player.name", "Ada");
    store->flush();
  }
}
BENCHMARK(BM_SettingsFlushAfterUnchangedWrite);

// A frame that changes a setting: one transaction with a synchronous commit.
void BM_SettingsFlushAfterChangedWrite(benchmark::State& state) {
  ScratchSettings scratch;
  engine::SqliteSettings* store = scratch.store();
  if (store == nullptr) return state.SkipWithError("could not open a settings file");
  bool other = false;
  for (auto _ : state) {
    other = !other;
    store->setString("player.name", other ? "Bea" : "Ada");
    store->flush();
  }
  if (!store->flushProblem().empty()) state.SkipWithError(store->flushProblem().c_str());
}
BENCHMARK(BM_SettingsFlushAfterChangedWrite);

}  // namespace
