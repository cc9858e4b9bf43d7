#pragma once
// The recordings' entries in the settings store, read as outside input: which numbers exist,
// where their files are now, the numbering that goes on from them, and recordings of the data
// folder that the entries lost (a fresh or reset store). Main thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pianino {

// The take's music beside the recording `wav`: the same name, ending in ".mid".
std::filesystem::path RecordingMusicPath(const std::filesystem::path& wav);

// Numbers beyond this are refused, so that counting on from the highest never overflows.
inline constexpr int kHighestRecordNumber = 1'000'000'000;

// The numbers whose "stateRecord_" entry says 1, ascending, from one query of the keys rather
// than by counting up to a stored number.
std::vector<int> StoredRecordingNumbers();

// The highest number handed out so far: the stored "lostRec" held within 0..kHighestRecordNumber
// (logged when it was not) and never below `current` or an existing entry, so that a new
// recording cannot take an existing one's entries.
int SettledLastNumber(int current, const std::vector<int>& existing);

// The file of a stored path: the path itself when it lies in the private data folder, else a file
// of the same name there (the folder was moved or restored elsewhere); none when neither is.
std::optional<std::filesystem::path> ResolveRecordingPath(const std::string& stored);

// Enters every complete Record_*.wav of the private data folder that no entry of `listed` points
// to, numbered on from `last` in the order the files were written; logs each, and gives the
// numbers given (and updates `last`).
std::vector<int> AdoptUnlistedRecordings(const std::vector<int>& listed, int& last);

// Recording n's shown name becomes `typed`, cleaned (CleanRecordName); its file keeps its name,
// so a typed name never reaches a path. Gives the name stored, or none (logged) when nothing was
// left of it or n is not listed; the old name then stays.
std::optional<std::string> RenameRecording(int n, std::string_view typed);

// Removes recording n: its file, which is only ever looked for inside the private data folder,
// and its music beside it, then its entries; "lostRec" stays, as numbers are never handed out
// twice. False (logged) when the file is there but cannot be removed: its entries stay, so it is
// listed again next time.
bool DeleteRecording(int n);

}  // namespace pianino
