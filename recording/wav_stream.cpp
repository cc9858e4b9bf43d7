/*
 * Turns float samples into 16-bit stereo PCM and writes them to a WAV file that takes its final
 * name only once whole. A save runs Create, WriteHeader, ConvertAndWrite as often as needed, then
 * Finish. The header goes first because it leaves the position behind itself; samples written
 * without it would start at byte 0, where Finish puts the real header. While file_ is held,
 * partial_ names a file that Discard will remove. MakeHeader and LayoutRate describe the same
 * bytes and must change together.
 */
#include "recording/wav_stream.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>

#include "recording/take_journal.h"

namespace pianino {
namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
constexpr int kFormatBlockBytes = 16;
constexpr int kPcmFormat = 1;
constexpr int kRiffPreambleBytes = 8;  // "RIFF" and its size field, not counted in that size

void PutText(std::uint8_t* at, const char (&text)[5]) {
  std::copy(text, text + 4, at);
}

// The argument's type sets how many bytes go out, which is why callers cast: 44100 as 32 bits
// becomes 44 AC 00 00 in hex, as 16 bits only 44 AC.
template <typename Unsigned>
void PutLittleEndian(std::uint8_t* at, Unsigned value) {
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) at[i] = std::uint8_t(value >> (8 * i));
}

// Far above any sound card's, low enough that rate * 4 bytes per second fits the header.
constexpr std::uint32_t kHighestRate = 1'000'000;

bool HasText(const WavStream::Header& header, std::size_t at, const char (&expected)[5]) {
  return std::equal(expected, expected + 4, header.begin() + at);
}

// Takes at most 4 bytes; with 2 the upper half stays zero. Each byte is widened to unsigned first,
// so a shift by 24 cannot reach a sign bit.
std::uint32_t ReadLittleEndian(const WavStream::Header& header, std::size_t at, std::size_t bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i) value |= std::uint32_t(header[at + i]) << (8 * i);
  return value;
}

std::int16_t ToPcm16(float sample) {
  // A NaN or an out-of-range value must not reach the float-to-integer conversion.
  if (std::isnan(sample)) return 0;
  // The limits are symmetric, so -32768 never comes out: 0.5 gives 16383.5 and is cut to 16383,
  // while 1.7 and infinity both give 32767.
  return static_cast<std::int16_t>(std::clamp(sample * 32767.0f, -32767.0f, 32767.0f));
}

}  // namespace

std::error_code WavStream::Create(const std::filesystem::path& path, int sampleRate) {
  // A stream used again first drops the save it had not finished.
  Discard();
  std::error_code failed;
  if (std::filesystem::exists(path, failed)) return std::make_error_code(std::errc::file_exists);
  // exists also answers false when it could not find out, and then nothing may be written.
  if (failed) return failed;
  std::filesystem::path partial = path;
  // Added to the whole name, take.wav becoming take.wav.partial, so that RemoveStalePartials can
  // find it by its extension.
  partial += kPartialSuffix;
  // A temporary file left by a save of the same name that was killed is worth nothing.
  file_.reset(std::fopen(partial.c_str(), "wb"));
  if (!file_) return LastFileError();
  path_ = path;
  partial_ = std::move(partial);
  sample_rate_ = sampleRate;
  return {};
}

WavStream::Header WavStream::MakeHeader(std::uint64_t length, int sampleRate) {
  Header header{};
  std::uint8_t* at = header.data();
  PutText(at + 0, "RIFF");
  PutLittleEndian(at + 4, std::uint32_t(length - kRiffPreambleBytes));
  PutText(at + 8, "WAVE");
  PutText(at + 12, "fmt ");
  PutLittleEndian(at + 16, std::uint32_t(kFormatBlockBytes));
  PutLittleEndian(at + 20, std::uint16_t(kPcmFormat));
  PutLittleEndian(at + 22, std::uint16_t(kChannels));
  PutLittleEndian(at + 24, std::uint32_t(sampleRate));
  PutLittleEndian(at + 28, std::uint32_t(sampleRate) * kChannels * kBytesPerSample);
  PutLittleEndian(at + 32, std::uint16_t(kChannels * kBytesPerSample));
  PutLittleEndian(at + 34, std::uint16_t(8 * kBytesPerSample));
  PutText(at + 36, "data");
  PutLittleEndian(at + 40, std::uint32_t(length - kHeaderBytes));
  return header;
}

std::optional<int> WavStream::LayoutRate(const Header& header) {
  const std::uint32_t rate = ReadLittleEndian(header, 24, 4);
  // The limit on the rate keeps rate * 4 from wrapping in any header that is accepted, and lets
  // the rate fit an int.
  const bool ours =
      HasText(header, 0, "RIFF") && HasText(header, 8, "WAVE") && HasText(header, 12, "fmt ") &&
      HasText(header, 36, "data") && ReadLittleEndian(header, 16, 4) == kFormatBlockBytes &&
      ReadLittleEndian(header, 20, 2) == kPcmFormat &&
      ReadLittleEndian(header, 22, 2) == kChannels &&
      ReadLittleEndian(header, 28, 4) == rate * kChannels * kBytesPerSample &&
      ReadLittleEndian(header, 32, 2) == kChannels * kBytesPerSample &&
      ReadLittleEndian(header, 34, 2) == 8 * kBytesPerSample && rate > 0 && rate <= kHighestRate;
  if (!ours) return std::nullopt;
  return static_cast<int>(rate);
}

void WavStream::ConvertToPcm16(std::span<const float> samples, std::uint8_t* bytes) {
  for (std::size_t i = 0; i < samples.size(); ++i) {
    PutLittleEndian(bytes + i * kBytesPerSample, std::uint16_t(ToPcm16(samples[i])));
  }
}

std::error_code WavStream::WriteHeader(std::uint64_t length) {
  const Header header = MakeHeader(length, sample_rate_);
  if (std::fseek(file_.get(), 0, SEEK_SET) != 0) return LastFileError();
  return Write(header.data(), header.size());
}

std::error_code WavStream::ConvertAndWrite(std::span<const float> dataSource) {
  while (!dataSource.empty()) {
    // 5000 samples go out as 2048, 2048 and 904; step_ has two bytes for each sample of the
    // largest step.
    const std::span<const float> step =
        dataSource.first(std::min(dataSource.size(), kMaxStepSamples));
    ConvertToPcm16(step, step_.data());
    if (std::error_code failed = Write(step_.data(), step.size() * kBytesPerSample)) return failed;
    dataSource = dataSource.subspan(step.size());
  }
  return {};
}

std::error_code WavStream::Finish() {
  // Until the file is closed, an error return leaves the stream open, and Discard, at the latest
  // from the destructor, removes the partial file.
  if (std::fseek(file_.get(), 0, SEEK_END) != 0) return LastFileError();
  const long length = std::ftell(file_.get());
  if (length < 0) return LastFileError();
  if (std::error_code failed = WriteHeader(std::uint64_t(length))) return failed;
  // Buffered bytes may only fail to reach the disk here.
  if (std::fclose(file_.release()) != 0) {
    // Release has already emptied file_, so Discard would do nothing and the removal is called
    // here. The error is read first, as the removal may change it.
    const std::error_code failed = LastFileError();
    RemovePartialFile();
    return failed;
  }
  // Within one folder a rename is atomic: the recording's name holds the whole file or nothing.
  if (std::rename(partial_.c_str(), path_.c_str()) != 0) {
    const std::error_code failed = LastFileError();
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
  Header header{};
  {
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file || std::fread(header.data(), 1, header.size(), file.get()) != header.size()) {
      return std::nullopt;
    }
  }
  const std::optional<int> rate = LayoutRate(header);
  // A file of 176444 bytes must state 176436 and 176400; at 44100 Hz those 176400 bytes of samples
  // are 44100 frames, one second.
  if (!rate || ReadLittleEndian(header, 4, 4) != length - kRiffPreambleBytes ||
      ReadLittleEndian(header, 40, 4) != length - kHeaderBytes) {
    return std::nullopt;
  }
  const double frames = double(length - kHeaderBytes) / (kChannels * kBytesPerSample);
  return Complete{*rate, static_cast<float>(frames / *rate)};
}

std::vector<std::filesystem::path> WavStream::RemoveStalePartials(
    const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> removed;
  std::error_code failed;
  // A folder that cannot be opened gives no entries and so an empty list. Files are matched by
  // name alone, so a partial still being written would go too: run this before a save starts
  // there.
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() != kPartialSuffix || !entry.is_regular_file(failed)) continue;
    // A take's journal is made into its recording, never thrown away with these.
    if (path.filename().string().ends_with(TakeJournal::kSuffix)) continue;
    if (std::filesystem::remove(path, failed)) removed.push_back(path);
  }
  return removed;
}

std::error_code WavStream::Write(const void* bytes, std::size_t count) {
  if (std::fwrite(bytes, 1, count, file_.get()) != count) return LastFileError();
  return {};
}

}  // namespace pianino
