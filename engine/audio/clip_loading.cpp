#include "engine/audio/clip_loading.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/audio/internal/memory_io.h"
#include "engine/platform/device.h"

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

constexpr sf_count_t kBlockFrames = 1 << 16;
constexpr sf_count_t kReserveFrames = 1 << 22;  // a minute and a half at 48 kHz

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

sf_count_t ReadFrames(SNDFILE* file, float* into, sf_count_t frames) {
  return sf_readf_float(file, into, frames);
}
sf_count_t ReadFrames(SNDFILE* file, std::int16_t* into, sf_count_t frames) {
  return sf_readf_short(file, into, frames);
}

// Reads every frame into `samples` and gives how many there were; none when there are more
// than `maxFrames`.
template <typename Sample>
std::optional<std::int64_t> ReadAll(SNDFILE* file, const SF_INFO& info, bool lengthKnown,
                                    std::int64_t maxFrames, std::vector<Sample>& samples) {
  // The declared length is only a hint: a header may claim far more than the bytes hold.
  if (lengthKnown) {
    samples.reserve(static_cast<std::size_t>(std::min<sf_count_t>(info.frames, kReserveFrames)) *
                    info.channels);
  }
  std::int64_t read = 0;
  for (;;) {
    const std::int64_t block = std::min<std::int64_t>(kBlockFrames, maxFrames + 1 - read);
    samples.resize(static_cast<std::size_t>(read + block) * info.channels);
    const sf_count_t got = ReadFrames(file, samples.data() + read * info.channels, block);
    read += std::max<sf_count_t>(got, 0);
    if (got < block) break;
    if (read > maxFrames) return std::nullopt;
  }
  samples.resize(static_cast<std::size_t>(read) * info.channels);
  return read;
}

// `source` names the input in messages; `clipName` is what the clip is called.
ClipResult Decode(const std::string& source, std::string clipName, OpenedFile opened,
                  const SF_INFO& info) {
  const SndfileHandle file = std::move(opened.file);
  const auto failure = [&](Error::Category category, const std::string& why) {
    return Error{category, "cannot decode audio " + source + ": " + why};
  };
  if (file == nullptr) return failure(Error::Category::Format, opened.error);
  if (info.frames <= 0 || info.channels <= 0 || info.samplerate <= 0) {
    return failure(Error::Category::Format, "it holds no samples");
  }
  // A stream that did not say how long it is reports the largest count.
  const bool lengthKnown = info.frames != SF_COUNT_MAX;
  const std::int64_t maxFrames = kMaxClipSamples / info.channels;
  if (lengthKnown && info.frames > maxFrames) {
    return failure(Error::Category::Format, "it declares " + std::to_string(info.frames) +
                                                " frames, more than the " +
                                                std::to_string(maxFrames) + " a clip may hold");
  }
  ClipSamples data;
  data.channels = info.channels;
  data.frequency = info.samplerate;
  // 16-bit files stay 16-bit (see ClipSamples), whatever their container.
  const std::optional<std::int64_t> read =
      (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16
          ? ReadAll(file.get(), info, lengthKnown, maxFrames, data.pcm16)
          : ReadAll(file.get(), info, lengthKnown, maxFrames, data.samples);
  if (!read) {
    return failure(Error::Category::Format, "it holds more than the " + std::to_string(maxFrames) +
                                                " frames a clip may hold");
  }
  const bool shortOfItsLength = lengthKnown && *read != info.frames;
  if (*read == 0 || shortOfItsLength || sf_error(file.get()) != SF_ERR_NO_ERROR ||
      HeaderDeclaresMissingData(file.get())) {
    return failure(Error::Category::Format,
                   "the file is truncated (" + std::to_string(*read) + " of " +
                       (lengthKnown ? std::to_string(info.frames) : std::string("unknown")) +
                       " frames readable, " + sf_strerror(file.get()) + ")");
  }
  data.frames = static_cast<int>(*read);
  return AudioClip::FromSamples(std::move(clipName), std::move(data));
}

}  // namespace

ClipResult LoadAudioClip(const std::filesystem::path& path) {
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) {
    return Error{Error::Category::Io, "cannot decode audio " + path.string() + ": no such file"};
  }
  SF_INFO info{};
  OpenedFile file = OpenInTurn([&] { return sf_open(path.c_str(), SFM_READ, &info); });
  return Decode(path.string(), path.stem().string(), std::move(file), info);
}

ClipResult DecodeAudioClip(const std::string& name, std::span<const std::byte> bytes) {
  internal::MemoryReader reader{bytes};
  SF_INFO info{};
  OpenedFile file = OpenInTurn(
      [&] { return sf_open_virtual(&internal::MemoryReaderIo(), SFM_READ, &info, &reader); });
  return Decode(name, name, std::move(file), info);
}

std::vector<ClipResult> LoadAudioClips(std::span<const std::filesystem::path> paths) {
  std::vector<ClipResult> clips(paths.size(), Error{Error::Category::Internal, "not decoded"});
  std::atomic<std::size_t> next{0};
  // An exception leaving a thread would end the process; it becomes that slot's error.
  const auto work = [&] {
    for (std::size_t i = next++; i < paths.size(); i = next++) {
      try {
        clips[i] = LoadAudioClip(paths[i]);
      } catch (const std::exception& failure) {
        clips[i] = Error{Error::Category::Internal,
                         "cannot decode audio " + paths[i].string() + ": " + failure.what()};
      } catch (...) {
        clips[i] = Error{Error::Category::Internal,
                         "cannot decode audio " + paths[i].string() + ": an unknown failure"};
      }
    }
  };
  const std::size_t workers =
      std::min<std::size_t>(paths.size(), static_cast<std::size_t>(Device::usableCores()));
  {
    std::vector<std::jthread> threads;
    for (std::size_t i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
  }
  return clips;
}

}  // namespace engine
