#include "engine/audio/clip_loading.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string_view>
#include <thread>

#include "engine/audio/internal/memory_io.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

struct SndfileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

// libsndfile keeps the error of a failed open in process-wide globals, so opens take turns
// (LoadAudioClips opens on several threads) and each reads its own error before the next.
std::mutex open_turn;

struct OpenedFile {
  SndfileHandle file;
  std::string error;  // why it did not open
};

template <typename Open>
OpenedFile OpenInTurn(Open open) {
  std::lock_guard lock(open_turn);
  SndfileHandle file(open());
  std::string error = file ? "" : sf_strerror(nullptr);
  return {std::move(file), std::move(error)};
}

// libsndfile opens a WAV whose data chunk was cut off and quietly reads what is there; only
// its header log tells, with "data : <declared> (should be <actual>)".
bool HeaderDeclaresMissingData(SNDFILE* file) {
  char log[2048] = {};
  sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
  std::string_view text(log);
  for (std::size_t line = 0; line < text.size();) {
    std::size_t end = text.find('\n', line);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view row = text.substr(line, end - line);
    if (row.starts_with("data") && row.find("should be") != std::string_view::npos) return true;
    line = end + 1;
  }
  return false;
}

// `source` names the input in messages; `clipName` is what the clip is called.
std::shared_ptr<AudioClip> Decode(const std::string& source, std::string clipName,
                                  OpenedFile opened, const SF_INFO& info) {
  const SndfileHandle file = std::move(opened.file);
  if (file == nullptr) {
    Log::Error("cannot decode audio " + source + ": " + opened.error);
    return nullptr;
  }
  if (info.frames <= 0 || info.channels <= 0 || info.samplerate <= 0) {
    Log::Error("cannot decode audio " + source + ": it holds no samples");
    return nullptr;
  }
  ClipSamples data;
  data.channels = info.channels;
  data.frequency = info.samplerate;
  data.frames = static_cast<int>(info.frames);
  data.samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
  const sf_count_t read = sf_readf_float(file.get(), data.samples.data(), info.frames);
  if (read != info.frames || sf_error(file.get()) != SF_ERR_NO_ERROR ||
      HeaderDeclaresMissingData(file.get())) {
    Log::Error("cannot decode audio " + source + ": the file is truncated (" +
               std::to_string(read) + " of " + std::to_string(info.frames) + " frames readable, " +
               sf_strerror(file.get()) + ")");
    return nullptr;
  }
  return AudioClip::FromSamples(std::move(clipName), std::move(data));
}

}  // namespace

std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& path) {
  SF_INFO info{};
  OpenedFile file = OpenInTurn([&] { return sf_open(path.c_str(), SFM_READ, &info); });
  return Decode(path.string(), path.stem().string(), std::move(file), info);
}

std::shared_ptr<AudioClip> DecodeAudioClip(const std::string& name,
                                           std::span<const std::byte> bytes) {
  internal::MemoryReader reader{bytes};
  SF_INFO info{};
  OpenedFile file = OpenInTurn(
      [&] { return sf_open_virtual(&internal::MemoryReaderIo(), SFM_READ, &info, &reader); });
  return Decode(name, name, std::move(file), info);
}

std::vector<std::shared_ptr<AudioClip>> LoadAudioClips(
    std::span<const std::filesystem::path> paths) {
  std::vector<std::shared_ptr<AudioClip>> clips(paths.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < paths.size(); i = next++) clips[i] = LoadAudioClip(paths[i]);
  };
  const std::size_t workers =
      std::min<std::size_t>(paths.size(), std::max(1u, std::thread::hardware_concurrency()));
  {
    std::vector<std::jthread> threads;
    for (std::size_t i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
  }
  return clips;
}

}  // namespace engine
