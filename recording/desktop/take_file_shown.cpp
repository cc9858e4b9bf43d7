/*
 * Shows a take by opening its parent folder, as a file URL, through the platform.
 */
#include "recording/take_file_shown.h"

#include "engine/net/file_url.h"
#include "engine/platform/platform.h"

namespace pianino {

bool ShowTakeFile(const std::filesystem::path& file) {
  return engine::Platform::OpenLink(engine::FileUrl(file.parent_path()));
}

}  // namespace pianino
