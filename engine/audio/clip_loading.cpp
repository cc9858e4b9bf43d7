#include "engine/audio/clip_loading.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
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
// its header log tells, with "data : <declared> (should be <actual>)". Gives that row's numbers.
std::optional<std::string> MissingDataOfHeader(SNDFILE* file) {
  char log[2048] = {};
  sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
  std::string_view text(log);
  for (std::size_t line = 0; line < text.size();) {
    std::size_t end = text.find('\n', line);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view row = text.substr(line, end - line);
    long long declared = 0, actual = 0;
    if (row.starts_with("data") &&
        std::sscanf(std::string(row).c_str(), "data : %lld (should be %lld)", &declared, &actual) ==
            2) {
      return "its data chunk declares " + std::to_string(declared) + " bytes of samples and " +
             std::to_string(declared - actual) + " of them are missing";
    }
    line = end + 1;
  }
  return std::nullopt;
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

Error DecodingFailure(const std::string& source, const std::string& why) {
  return Error{Error::Category::Format, "cannot decode audio " + source + ": " + why};
}

// What the header alone shows to be wrong: a file that does not open, holds no samples or
// declares more than a clip may hold. Nothing is read or allocated for the samples before.
std::optional<Error> RefusedByHeader(const std::string& source, const OpenedFile& opened,
                                     const SF_INFO& info) {
  if (opened.file == nullptr) return DecodingFailure(source, opened.error);
  if (info.frames <= 0 || info.channels <= 0 || info.samplerate <= 0) {
    return DecodingFailure(source, "it holds no samples");
  }
  const std::int64_t maxFrames = kMaxClipSamples / info.channels;
  // A stream that did not say how long it is reports the largest count.
  if (info.frames != SF_COUNT_MAX && info.frames > maxFrames) {
    return DecodingFailure(source, "it declares " + std::to_string(info.frames) +
                                       " frames, more than the " + std::to_string(maxFrames) +
                                       " a clip may hold");
  }
  return std::nullopt;
}

// Why the samples read fall short of the file: what its header says is missing, else the
// frames missing, and libsndfile's own error when it has one.
std::string Shortfall(SNDFILE* file, std::int64_t read, const SF_INFO& info, bool lengthKnown) {
  std::string why;
  if (std::optional<std::string> missing = MissingDataOfHeader(file)) {
    why = *std::move(missing);
  } else if (lengthKnown && read < info.frames) {
    why = std::to_string(info.frames - read) + " of its " + std::to_string(info.frames) +
          " frames are missing";
  } else {
    why = "its samples end early";
  }
  if (sf_error(file) != SF_ERR_NO_ERROR) why += "; " + std::string(sf_strerror(file));
  return "the file is truncated: " + why + " (" + std::to_string(read) + " frames readable)";
}

// `source` names the input in messages; `clipName` is what the clip is called.
ClipResult Decode(const std::string& source, std::string clipName, OpenedFile opened,
                  const SF_INFO& info) {
  if (auto refused = RefusedByHeader(source, opened, info)) return *std::move(refused);
  const SndfileHandle file = std::move(opened.file);
  const bool lengthKnown = info.frames != SF_COUNT_MAX;
  const std::int64_t maxFrames = kMaxClipSamples / info.channels;
  ClipSamples data;
  data.channels = info.channels;
  data.frequency = info.samplerate;
  // 16-bit files stay 16-bit (see ClipSamples), whatever their container.
  const std::optional<std::int64_t> read =
      (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16
          ? ReadAll(file.get(), info, lengthKnown, maxFrames, data.pcm16)
          : ReadAll(file.get(), info, lengthKnown, maxFrames, data.samples);
  if (!read) {
    return DecodingFailure(
        source, "it holds more than the " + std::to_string(maxFrames) + " frames a clip may hold");
  }
  const bool shortOfItsLength = lengthKnown && *read != info.frames;
  if (*read == 0 || shortOfItsLength || sf_error(file.get()) != SF_ERR_NO_ERROR ||
      MissingDataOfHeader(file.get())) {
    return DecodingFailure(source, Shortfall(file.get(), *read, info, lengthKnown));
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

std::optional<Error> CheckClipSize(const std::filesystem::path& path) {
  SF_INFO info{};
  const OpenedFile file = OpenInTurn([&] { return sf_open(path.c_str(), SFM_READ, &info); });
  if (file.file == nullptr) return std::nullopt;
  return RefusedByHeader(path.string(), file, info);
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
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < workers; ++i) threads.emplace_back(work);
  work();  // throws nothing: every failure is kept as its clip's error
  for (std::thread& thread : threads) thread.join();
  return clips;
}

}  // namespace engine
