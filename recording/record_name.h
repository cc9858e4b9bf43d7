#pragma once
// How a recording is named and where its file goes.

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace pianino {

// The local time now.
std::tm LocalTimeNow();

// "Record " and the local time as MM-dd-yy_hh-mm-ss on the 12-hour clock (01..12, no AM/PM).
std::string DefaultRecordName(const std::tm& localTime);

// `name` without the characters \ / : * ? ! " < > | and with every space made "_".
std::string CorrectTrackName(std::string_view name);

// A name the player typed, as a recording's shown name: control characters and invalid UTF-8
// out, blanks at both ends trimmed, at most kLongestRecordName bytes cut between characters;
// empty when nothing is left. It only ever names the row, never a file.
inline constexpr std::size_t kLongestRecordName = 80;
std::string CleanRecordName(std::string_view typed);

// The private data folder joined with `path`. Main thread only.
std::filesystem::path CombinePath(const std::filesystem::path& path);

// `name`, or `name` + "_2", "_3", ... : the first whose "<name>.wav" does not exist in `folder`,
// so that a new recording never replaces an earlier one of the same name.
std::string FreeRecordName(const std::filesystem::path& folder, const std::string& name);

}  // namespace pianino
