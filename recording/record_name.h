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

// The private data folder joined with `path`. Main thread only.
std::filesystem::path CombinePath(const std::filesystem::path& path);

// `name`, or `name` + "_2", "_3", ... : the first whose "<name>.wav" does not exist in `folder`,
// so that a new recording never replaces an earlier one of the same name.
std::string FreeRecordName(const std::filesystem::path& folder, const std::string& name);

}  // namespace pianino
