// The settings store's cost per operation on a real file: 10,000 SetInt (each its own durable
// write) and 10,000 GetInt, the pattern of a screen that stores a counter per press.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/storage/settings_store.h"

namespace {

constexpr int kOperations = 10'000;

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kOperations; ++i) keys.push_back("stateRecord_" + std::to_string(i));
  return keys;
}

class SettingsFile {
 public:
  SettingsFile() : folder_(std::filesystem::temp_directory_path() / "pianino-settings-bench") {
    std::filesystem::remove_all(folder_);
    // Timing the in-memory store instead would measure the wrong thing.
    if (auto opened = engine::SettingsStore::Open(folder_ / "settings.db"); !opened) {
      throw std::runtime_error(opened.error().message);
    }
  }
  ~SettingsFile() {
    engine::SettingsStore::Close();
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path folder_;
};

// Each iteration is one operation, so the Time column reads as time per operation.
void BM_SetInt(benchmark::State& state) {
  const auto keys = Keys();
  SettingsFile file;
  int i = 0;
  for (auto _ : state) {
    engine::SettingsStore::SetInt(keys[i], i);
    ++i;
  }
}

void BM_GetInt(benchmark::State& state) {
  const auto keys = Keys();
  SettingsFile file;
  for (int i = 0; i < kOperations; ++i) engine::SettingsStore::SetInt(keys[i], i);
  int i = 0;
  long long sum = 0;
  for (auto _ : state) sum += engine::SettingsStore::GetInt(keys[i++]);
  benchmark::DoNotOptimize(sum);
}

BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond)->Iterations(kOperations);
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond)->Iterations(kOperations);

}  // namespace
