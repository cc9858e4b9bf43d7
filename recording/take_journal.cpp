/*
 * Keeps a take on disk as it is recorded, as a WAV header followed by 16-bit samples. Begin opens
 * the file and Append adds to it; SaveWav then calls Follow to match the recording's name and
 * Remove once the take is stored. Close leaves the file on disk.
 */
#include "recording/take_journal.h"

#include <utility>

#include "recording/wav_stream.h"

namespace pianino {
TakeJournal::TakeJournal(TakeJournal&& other) noexcept
    : file_(std::move(other.file_)), path_(std::exchange(other.path_, {})) {}

TakeJournal& TakeJournal::operator=(TakeJournal&& other) noexcept {
  file_ = std::move(other.file_);
  // Emptied explicitly, so that Follow and Remove on the moved-from journal do nothing.
  path_ = std::exchange(other.path_, {});
  return *this;
}

std::filesystem::path TakeJournal::PathFor(const std::filesystem::path& wav) {
  std::filesystem::path journal = wav;
  journal += kSuffix;
  return journal;
}

std::error_code TakeJournal::Begin(const std::filesystem::path& wav, int sampleRate) {
  Close();
  path_ = PathFor(wav);
  file_.reset(std::fopen(path_.c_str(), "wb"));
  if (!file_) return LastFileError();
  // The sizes stay placeholders: the reader takes the length from what was written.
  const WavStream::Header header = WavStream::MakeHeader(0, sampleRate);
  if (std::fwrite(header.data(), 1, header.size(), file_.get()) != header.size() ||
      std::fflush(file_.get()) != 0) {
    return LastFileError();
  }
  return {};
}

std::error_code TakeJournal::Append(std::span<const float> samples) {
  if (!file_ || samples.empty()) return {};
  bytes_.resize(samples.size() * 2);
  WavStream::ConvertToPcm16(samples, bytes_.data());
  // Flushed at each call, so samples already appended survive if the application is killed.
  if (std::fwrite(bytes_.data(), 1, bytes_.size(), file_.get()) != bytes_.size() ||
      std::fflush(file_.get()) != 0) {
    return LastFileError();
  }
  return {};
}

void TakeJournal::Close() {
  file_.reset();
}

std::error_code TakeJournal::Follow(const std::filesystem::path& wav) {
  if (path_.empty()) return {};
  std::filesystem::path renamed = PathFor(wav);
  if (renamed == path_) return {};
  // On failure path_ keeps the old name, so Remove still finds the file.
  if (std::rename(path_.c_str(), renamed.c_str()) != 0) return LastFileError();
  path_ = std::move(renamed);
  return {};
}

void TakeJournal::Remove() {
  Close();
  if (path_.empty()) return;
  std::error_code ignored;  // already gone is as good
  std::filesystem::remove(path_, ignored);
  // Makes a second Remove harmless.
  path_.clear();
}

}  // namespace pianino
