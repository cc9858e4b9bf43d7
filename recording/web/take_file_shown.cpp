// The download is a link to the file's bytes clicked from script; the bytes are let go a minute
// later, long after the browser has taken them.
#include "recording/take_file_shown.h"

#include <emscripten/emscripten.h>

#include "engine/platform/log.h"

namespace pianino {

namespace {

// Script, not C++: laid out by hand.
// clang-format off
EM_JS(int, DownloadFile, (const char* path, const char* name), {
  try {
    const bytes = FS.readFile(UTF8ToString(path));
    const address = URL.createObjectURL(new Blob([bytes], {type: 'audio/wav'}));
    const link = document.createElement('a');
    link.href = address;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(address); }, 60000);
    return 1;
  } catch (error) {
    return 0;
  }
});
// clang-format on

}  // namespace

bool ShowTakeFile(const std::filesystem::path& file) {
  if (DownloadFile(file.c_str(), file.filename().c_str()) == 0) {
    engine::Log::Error("cannot download " + file.string() + ": the file cannot be read");
    return false;
  }
  return true;
}

}  // namespace pianino
