/*
 * Turns journals left on disk into finished recordings, working on the files in place instead of
 * copying the sound. RecoverInterruptedTakes must get the folder's lock before anything is
 * touched; RecoverTakeJournals then lists the journals and passes them one by one to Recover.
 * There a journal is either removed, or cut and given a proper header by Seal and then renamed to
 * a free recording name. Nothing is remembered between calls: the files alone tell what is left to
 * do, so a journal that failed is tried again at the next start.
 */
#include "recording/take_recovery.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/storage/data_folder_lock.h"
#include "recording/file_handle.h"
#include "recording/record_name.h"
#include "recording/take_journal.h"

namespace pianino {
namespace {

using engine::Log;

constexpr std::uint64_t kBytesPerFrame = 4;  // 16-bit stereo

// The name must be longer than the suffix, so that RecordingOf has something left after cutting it
// off. If the file's type cannot be read, the entry is passed over.
bool IsJournal(const std::filesystem::directory_entry& entry) {
  std::error_code failed;
  const std::string name = entry.path().filename().string();
  const std::string suffix = TakeJournal::kSuffix;
  return name.size() > suffix.size() && name.ends_with(suffix) && entry.is_regular_file(failed);
}

// The recording file a journal is named for.
std::filesystem::path RecordingOf(const std::filesystem::path& journal) {
  const std::string name = journal.filename().string();
  return journal.parent_path() /
         name.substr(0, name.size() - std::string(TakeJournal::kSuffix).size());
}

// The journal cut to its whole frames with the real sizes in its header.
std::error_code Seal(const std::filesystem::path& journal, const JournalTake& take) {
  // For 48000 frames this is 44 + 192000 = 192044 bytes.
  const std::uint64_t length = WavStream::kHeaderBytes + take.frames * kBytesPerFrame;
  std::error_code failed;
  std::filesystem::resize_file(journal, length, failed);
  if (failed) return failed;
  // "r+b" writes over the header and keeps the sound behind it; "wb" would empty the file.
  const FileHandle file(std::fopen(journal.c_str(), "r+b"));
  if (!file) return LastFileError();
  const WavStream::Header header = WavStream::MakeHeader(length, take.sampleRate);
  // fwrite may only fill the buffer, so the flush is what brings a write error to light while it
  // can still be returned.
  if (std::fwrite(header.data(), 1, header.size(), file.get()) != header.size() ||
      std::fflush(file.get()) != 0) {
    return LastFileError();
  }
  return {};
}

// The length comes from the file system, because the header of an unfinished take holds only
// placeholder sizes.
std::optional<JournalTake> ReadJournalFile(const std::filesystem::path& journal) {
  std::error_code failed;
  const std::uintmax_t length = std::filesystem::file_size(journal, failed);
  if (failed) return std::nullopt;
  WavStream::Header header{};
  const FileHandle file(std::fopen(journal.c_str(), "rb"));
  if (!file || std::fread(header.data(), 1, header.size(), file.get()) != header.size()) {
    return std::nullopt;
  }
  return ReadTakeJournal(header, length);
}

void RemoveJournal(const std::filesystem::path& journal, const std::string& why) {
  std::error_code ignored;  // gone already is as good
  std::filesystem::remove(journal, ignored);
  Log::Info("Removed the journal " + journal.string() + ": " + why);
}

// The recording made of `journal`, or none (a journal that holds no take is removed; one that
// could not be made into its recording stays for the next start).
std::optional<RecoveredTake> Recover(const std::filesystem::path& journal) {
  const std::filesystem::path wav = RecordingOf(journal);
  if (wav.extension() != ".wav") {
    RemoveJournal(journal, "it names no recording file");
    return std::nullopt;
  }
  // Must come before the journal is read: otherwise a take that was already saved would be
  // recovered a second time under another name.
  if (WavStream::ReadComplete(wav)) {
    RemoveJournal(journal, "its take had been saved in full");
    return std::nullopt;
  }
  const std::optional<JournalTake> take = ReadJournalFile(journal);
  if (!take) {
    RemoveJournal(journal, "it holds no sound of a take (cut off before its first samples)");
    return std::nullopt;
  }
  if (const std::error_code sealed = Seal(journal, *take)) {
    Log::Error("The take in " + journal.string() +
               " could not be recovered now: " + sealed.message());
    return std::nullopt;
  }
  // rename replaces an existing file on POSIX systems, so a free name is found first. Sealing
  // comes before the rename, so the file gets its .wav name only once its header is right.
  const std::filesystem::path target =
      wav.parent_path() / (FreeRecordName(wav.parent_path(), wav.stem().string()) + ".wav");
  if (std::rename(journal.c_str(), target.c_str()) != 0) {
    Log::Error("The take in " + journal.string() +
               " could not be recovered now: " + LastFileError().message());
    return std::nullopt;
  }
  const RecoveredTake recovered{
      target, static_cast<float>(double(take->frames) / double(take->sampleRate))};
  Log::Info("Recovered the take " + target.string() + " (" + std::to_string(recovered.seconds) +
            " s) from its journal: the app had stopped before the take was saved");
  return recovered;
}

}  // namespace

std::optional<JournalTake> ReadTakeJournal(const WavStream::Header& header, std::uint64_t length) {
  const std::optional<int> rate = WavStream::LayoutRate(header);
  // The length is checked before the subtraction below, which is unsigned and would wrap to a huge
  // count for a shorter file.
  if (!rate || length <= WavStream::kHeaderBytes) return std::nullopt;
  // A kill in the middle of an append leaves part of a frame: it is dropped.
  const std::uint64_t frames = (length - WavStream::kHeaderBytes) / kBytesPerFrame;
  // The recording's header holds its sizes in 32 bits.
  const std::uint64_t most = (UINT32_MAX - WavStream::kHeaderBytes) / kBytesPerFrame;
  // The limit is 1073741812 frames, for a file of 4294967292 bytes, just within 32 bits. Three
  // bytes of sound divide to 0 frames and give no take.
  if (frames == 0 || frames > most) return std::nullopt;
  return JournalTake{*rate, frames};
}

// Lists all journals before handling the first, since Recover renames and removes files, and a
// directory iterator need not reflect changes made during the walk. A folder that cannot be opened
// gives an empty result.
std::vector<RecoveredTake> RecoverTakeJournals(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> journals;
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
    if (IsJournal(entry)) journals.push_back(entry.path());
  }
  std::vector<RecoveredTake> recovered;
  for (const std::filesystem::path& journal : journals) {
    if (std::optional<RecoveredTake> take = Recover(journal)) recovered.push_back(std::move(*take));
  }
  return recovered;
}

void RecoverInterruptedTakes(const std::filesystem::path& folder) {
  using engine::DataFolderLock;
  // Only Held goes on. Without the lock, a journal being written by another instance looks just
  // like one left behind.
  switch (DataFolderLock::Hold(folder)) {
    case DataFolderLock::Outcome::Held:
      break;
    case DataFolderLock::Outcome::InUse:
      Log::Warning("Another running instance holds the data folder " + folder.string() +
                   ": its takes in progress and unfinished saves are left alone");
      return;
    case DataFolderLock::Outcome::Unavailable:
      Log::Warning("The data folder " + folder.string() +
                   " cannot be locked: takes left by a stopped run are recovered at a later start");
      return;
  }
  RecoverTakeJournals(folder);
  for (const std::filesystem::path& stale : WavStream::RemoveStalePartials(folder)) {
    Log::Info("Removed " + stale.string() + ", left by a save that never finished");
  }
}

}  // namespace pianino
