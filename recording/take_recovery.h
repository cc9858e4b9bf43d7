#pragma once
// The takes that a stopped app left in the data folder: journals of takes that were never saved
// become recordings, and the temporary files of saves that never finished are removed. Both only
// while this process holds the folder's lock, so that a second instance never takes away the
// first one's take in progress. Main thread only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "recording/wav_stream.h"

namespace pianino {

// What a journal holds: its rate and the whole frames written.
struct JournalTake {
  int sampleRate;
  std::uint64_t frames;
};
// The take in a journal of `length` bytes that starts with `header`; none when it is not a
// journal of the recordings' layout or holds no whole frame.
std::optional<JournalTake> ReadTakeJournal(const WavStream::Header& header, std::uint64_t length);

struct RecoveredTake {
  std::filesystem::path wav;
  float seconds;
};
// Makes each journal in `folder` a complete recording file under its recording's name (or the
// next free one), its length what was written; removes a journal whose save got through. Logs
// each.
std::vector<RecoveredTake> RecoverTakeJournals(const std::filesystem::path& folder);

// At start, before the recordings are listed: RecoverTakeJournals, then the stale temporary
// files go; nothing when another process holds the folder's lock.
void RecoverInterruptedTakes(const std::filesystem::path& folder);

}  // namespace pianino
