/*
 * Loads the five libraries with dlopen and fills a table of function pointers by name. LoadAv does
 * this once and stores the table in `library`; Av() hands it out without a lock or a check, so a
 * caller must first have seen LoadAv succeed.
 */
#include "engine/video/internal/av_library.h"

#include <dlfcn.h>

#include <string>

namespace engine::internal {
namespace {

AvLibrary library;

Error Missing(const std::string& what) {
  return Error{Error::Category::Io,
               "FFmpeg's libraries are needed to play videos and did not load (" + what +
                   "); install the libavformat, libavcodec, libswscale and libswresample "
                   "packages"};
}

// The field names must match the first argument of the PIANINO_AV_FUNCTIONS entries, which the
// look-up macro pastes after `handles.`.
struct Handles {
  void* avutil = nullptr;
  void* avcodec = nullptr;
  void* avformat = nullptr;
  void* swscale = nullptr;
  void* swresample = nullptr;
};

}  // namespace

Result<AvLibrary> OpenAvLibraries(const AvSonames& names) {
  Handles handles;
  // Kept for the rest of the process: the functions stay in use.
  for (auto [handle, name] :
       {std::pair{&handles.avutil, names.avutil}, std::pair{&handles.avcodec, names.avcodec},
        std::pair{&handles.avformat, names.avformat}, std::pair{&handles.swscale, names.swscale},
        std::pair{&handles.swresample, names.swresample}}) {
    *handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (*handle == nullptr) return Missing(dlerror());
  }
  AvLibrary loaded;
#define PIANINO_AV_LOOK_UP(lib, function)                                                       \
  loaded.function = reinterpret_cast<decltype(loaded.function)>(dlsym(handles.lib, #function)); \
  if (loaded.function == nullptr) return Missing(#function " is not in " + std::string(names.lib));
  PIANINO_AV_FUNCTIONS(PIANINO_AV_LOOK_UP)
#undef PIANINO_AV_LOOK_UP
  return loaded;
}

Result<void> LoadAv() {
  // The initializer runs once even when threads race; the others wait for it. A failure is kept
  // too, so packages installed meanwhile count only after a restart.
  static const Result<void> loaded = []() -> Result<void> {
    Result<AvLibrary> opened = OpenAvLibraries();
    if (!opened) return opened.error();
    library = *opened;
    return {};
  }();
  return loaded;
}

const AvLibrary& Av() {
  return library;
}

}  // namespace engine::internal
