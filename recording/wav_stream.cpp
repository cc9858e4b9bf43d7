/*
 * Writes stereo 16-bit WAV data under a temporary name, checks whether a finished file is intact
 * and clears leftovers. A save goes through Create, WriteHeader with a provisional length,
 * ConvertAndWrite as often as needed, then Finish, which measures the file, rewrites the header
 * and renames it. The open handle marks a save in progress: while it is held, Discard closes and
 * removes the partial file, and once Finish has released it, Discard does nothing. A step that
 * fails before that release leaves the stream open, so the partial file goes with Discard or the
 * destructor.
 */
#include "recording/wav_stream.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>

namespace pianino {
namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
constexpr int kFormatBlockBytes = 16;
constexpr int kPcmFormat = 1;
constexpr int kRiffPreambleBytes = 8;  // "RIFF" and its size field, not counted in that size

// Later library calls may overwrite errno, so this has to run straight after the call that failed
// and before any cleanup.
std::error_code LastError() {
  return {errno, std::generic_category()};
}

void PutText(std::uint8_t* at, const char (&text)[5]) {
  std::copy(text, text + 4, at);
}

// Shifting keeps the byte order independent of the machine's: 48000 (0xBB80) as 32 bits is stored
// as 80 BB 00 00.
template <typename Unsigned>
void PutLittleEndian(std::uint8_t* at, Unsigned value) {
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) at[i] = std::uint8_t(value >> (8 * i));
}

std::int16_t ToPcm16(float sample) {
  // A NaN or an out-of-range value must not reach the float-to-integer conversion.
  if (std::isnan(sample)) return 0;
  // The scaled value is clamped before the cast, so 2.0 (65534) is held at 32767, and the cast
  // then drops the fraction: -0.5 gives -16383.5 and ends as -16383.
  return static_cast<std::int16_t>(std::clamp(sample * 32767.0f, -32767.0f, 32767.0f));
}

}  // namespace

std::error_code WavStream::Create(const std::filesystem::path& path, int sampleRate) {
  // Reusing a stream drops its unfinished save first, even when the checks below then refuse the
  // new path.
  Discard();
  std::error_code failed;
  if (std::filesystem::exists(path, failed)) return std::make_error_code(std::errc::file_exists);
  if (failed) return failed;
  std::filesystem::path partial = path;
  partial += kPartialSuffix;
  // A temporary file left by a save of the same name that was killed is worth nothing.
  file_.reset(std::fopen(partial.c_str(), "wb"));
  if (!file_) return LastError();
  path_ = path;
  partial_ = std::move(partial);
  sample_rate_ = sampleRate;
  return {};
}

std::error_code WavStream::WriteHeader(std::uint64_t length) {
  std::array<std::uint8_t, kHeaderBytes> header{};
  std::uint8_t* at = header.data();
  PutText(at + 0, "RIFF");
  // A length of 0 wraps around in unsigned arithmetic and leaves 0xFFFFFFF8 here, a placeholder
  // that ReadComplete does not accept as a matching size.
  PutLittleEndian(at + 4, std::uint32_t(length - kRiffPreambleBytes));
  PutText(at + 8, "WAVE");
  PutText(at + 12, "fmt ");
  PutLittleEndian(at + 16, std::uint32_t(kFormatBlockBytes));
  PutLittleEndian(at + 20, std::uint16_t(kPcmFormat));
  PutLittleEndian(at + 22, std::uint16_t(kChannels));
  PutLittleEndian(at + 24, std::uint32_t(sample_rate_));
  PutLittleEndian(at + 28, std::uint32_t(sample_rate_ * kChannels * kBytesPerSample));
  PutLittleEndian(at + 32, std::uint16_t(kChannels * kBytesPerSample));
  PutLittleEndian(at + 34, std::uint16_t(8 * kBytesPerSample));
  PutText(at + 36, "data");
  PutLittleEndian(at + 40, std::uint32_t(length - kHeaderBytes));
  // Seeking back lets Finish overwrite the placeholder header. The first header has to come before
  // any samples, because ConvertAndWrite continues from the current position.
  if (std::fseek(file_.get(), 0, SEEK_SET) != 0) return LastError();
  return Write(header.data(), header.size());
}

std::error_code WavStream::ConvertAndWrite(std::span<const float> dataSource) {
  while (!dataSource.empty()) {
    // 5000 samples go out as 2048, 2048 and 904, so the fixed step_ buffer is enough for input of
    // any length. An empty span writes nothing.
    const std::span<const float> step =
        dataSource.first(std::min(dataSource.size(), kMaxStepSamples));
    for (std::size_t i = 0; i < step.size(); ++i) {
      PutLittleEndian(&step_[i * kBytesPerSample], std::uint16_t(ToPcm16(step[i])));
    }
    if (std::error_code failed = Write(step_.data(), step.size() * kBytesPerSample)) return failed;
    dataSource = dataSource.subspan(step.size());
  }
  return {};
}

std::error_code WavStream::Finish() {
  if (std::fseek(file_.get(), 0, SEEK_END) != 0) return LastError();
  const long length = std::ftell(file_.get());
  if (length < 0) return LastError();
  if (std::error_code failed = WriteHeader(std::uint64_t(length))) return failed;
  // Buffered bytes may only fail to reach the disk here.
  if (std::fclose(file_.release()) != 0) {
    // The handle is already released, so Discard would no longer remove the partial file and it
    // must happen here. The error is saved first because the removal can change errno.
    const std::error_code failed = LastError();
    RemovePartialFile();
    return failed;
  }
  // Within one folder a rename is atomic: the recording's name holds the whole file or nothing.
  if (std::rename(partial_.c_str(), path_.c_str()) != 0) {
    const std::error_code failed = LastError();
    RemovePartialFile();
    return failed;
  }
  path_.clear();
  partial_.clear();
  return {};
}

void WavStream::Discard() {
  if (!file_) return;
  file_.reset();
  RemovePartialFile();
}

void WavStream::RemovePartialFile() {
  std::error_code ignored;  // the file may already be gone
  std::filesystem::remove(partial_, ignored);
  path_.clear();
  partial_.clear();
}

std::optional<WavStream::Complete> WavStream::ReadComplete(const std::filesystem::path& path) {
  std::error_code failed;
  const std::uintmax_t length = std::filesystem::file_size(path, failed);
  if (failed || length < kHeaderBytes || length > UINT32_MAX) return std::nullopt;
  std::array<std::uint8_t, kHeaderBytes> header{};
  {
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file || std::fread(header.data(), 1, header.size(), file.get()) != header.size()) {
      return std::nullopt;
    }
  }
  const auto text = [&](std::size_t at, const char(&expected)[5]) {
    return std::equal(expected, expected + 4, header.begin() + at);
  };
  const auto number = [&](std::size_t at, std::size_t bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) value |= std::uint32_t(header[at + i]) << (8 * i);
    return value;
  };
  const std::uint32_t rate = number(24, 4);
  const bool ours = text(0, "RIFF") && text(8, "WAVE") && text(12, "fmt ") && text(36, "data") &&
                    number(16, 4) == kFormatBlockBytes && number(20, 2) == kPcmFormat &&
                    number(22, 2) == kChannels && number(34, 2) == 8 * kBytesPerSample &&
                    rate > 0 && rate <= INT32_MAX;
  // Both size fields must agree with the length on disk: a file of 19244 bytes needs 19236 and
  // 19200. At 4 bytes a frame that is 4800 frames, or 0.1 s at 48000 Hz.
  if (!ours || number(4, 4) != length - kRiffPreambleBytes ||
      number(40, 4) != length - kHeaderBytes) {
    return std::nullopt;
  }
  const double frames = double(length - kHeaderBytes) / (kChannels * kBytesPerSample);
  return Complete{static_cast<int>(rate), static_cast<float>(frames / rate)};
}

std::vector<std::filesystem::path> WavStream::RemoveStalePartials(
    const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> removed;
  std::error_code failed;
  // A folder that cannot be opened gives an end iterator, so the result is simply empty.
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
    const std::filesystem::path& path = entry.path();
    // A save still in progress carries the same suffix, so this must not run on a folder where a
    // stream is open.
    if (path.extension() != kPartialSuffix || !entry.is_regular_file(failed)) continue;
    if (std::filesystem::remove(path, failed)) removed.push_back(path);
  }
  return removed;
}

std::error_code WavStream::Write(const void* bytes, std::size_t count) {
  if (std::fwrite(bytes, 1, count, file_.get()) != count) return LastError();
  return {};
}

}  // namespace pianino
