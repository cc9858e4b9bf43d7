/*
 * Locates the sample files of one effect and decodes them into a bank with one place per slot. A
 * prefetch does the decoding on a worker and keeps its future in state shared by the whole file:
 * Start fills it, Holds and Ready look at it, and Take empties it.
 */
#include "instrument/sample_bank.h"

#include <chrono>

#include "engine/audio/clip_loading.h"
#include "engine/platform/log.h"
#include "engine/platform/start_timeline.h"
#include "engine/storage/resources.h"
#include "instrument/bank_fetcher.h"
#include "instrument/core_audio.h"

namespace pianino {

namespace {

struct Prefetch {
  std::string effect;
  std::future<SampleBank> bank;  // invalid when none is under way
};
Prefetch prefetch;

}  // namespace

// Paths and slots grow together: if only slot 1 is missing, paths_[1] belongs to slot 2.
SampleBankFiles::SampleBankFiles(std::string_view effect) : effect_(effect) {
  for (int slot = 0; slot < CoreAudio::kSlotCount; ++slot) {
    std::string resource = CoreAudio::SampleResourcePath(effect, slot);
    if (std::optional<std::filesystem::path> file = engine::Resources::Locate(resource)) {
      paths_.push_back(std::move(*file));
      slots_.push_back(slot);
    } else {
      missing_.push_back(std::move(resource));
    }
  }
}

SampleBank SampleBankFiles::Decode() const {
  std::vector<engine::ClipResult> decoded = engine::LoadAudioClips(paths_);
  SampleBank bank{effect_, std::vector<std::shared_ptr<engine::AudioClip>>(CoreAudio::kSlotCount),
                  missing_};
  // A clip that fails to decode is logged and leaves its slot null; the other clips are still
  // used.
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    if (decoded[i]) {
      bank.clips[slots_[i]] = std::move(decoded[i]).value();
    } else {
      engine::Log::Error(decoded[i].error().message);
    }
  }
  return bank;
}

std::shared_ptr<engine::AudioClip> LoadSoundResource(const std::string& resource,
                                                     std::string_view what) {
  const std::optional<std::filesystem::path> file = engine::Resources::Locate(resource);
  if (!file) {
    engine::Log::Error("no " + std::string(what) + " " + resource + ": it stays silent");
    return nullptr;
  }
  engine::ClipResult clip = engine::LoadAudioClip(*file);
  if (!clip) {
    engine::Log::Error(clip.error().message);
    return nullptr;
  }
  return std::move(clip).value();
}

void SampleBankPrefetch::Start(std::string_view effect) {
  // Waits before the effect name changes; a bank nobody took is dropped by the assignment below.
  if (prefetch.bank.valid()) prefetch.bank.wait();  // one at a time
  prefetch.effect = effect;
  // The capture locates the files on the calling thread, so the worker only decodes.
  prefetch.bank = std::async(std::launch::async, [files = SampleBankFiles(effect)] {
    const engine::StartPhase phase("sample bank decoding (worker)");
    return files.Decode();
  });
}

void SampleBankPrefetch::FetchAndStart(std::string_view effect) {
  if (BankFetcher::Current().Fetch(effect)->state == BankArrival::State::kPresent) Start(effect);
}

bool SampleBankPrefetch::Holds(std::string_view effect) {
  return prefetch.bank.valid() && prefetch.effect == effect;
}

bool SampleBankPrefetch::Ready() {
  // A wait of zero seconds only asks for the state.
  return prefetch.bank.valid() &&
         prefetch.bank.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::optional<SampleBank> SampleBankPrefetch::Take() {
  if (!prefetch.bank.valid()) return std::nullopt;
  // get() leaves the future invalid, so Holds turns false and a second Take returns nothing.
  return prefetch.bank.get();
}

}  // namespace pianino
