#pragma once
// FFmpeg's libraries, loaded the first time a clip is opened or written rather than with the
// program: most runs show no video, and loading them (with the libraries they pull in) would
// delay the first picture. Every FFmpeg function the reader and the writer call is reached
// through Av().

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "engine/base/result.h"

namespace engine::internal {

#define PIANINO_AV_FUNCTIONS(X)               \
  X(avutil, av_frame_alloc)                   \
  X(avutil, av_frame_free)                    \
  X(avutil, av_frame_unref)                   \
  X(avutil, av_frame_make_writable)           \
  X(avutil, av_frame_get_buffer)              \
  X(avutil, av_log_set_level)                 \
  X(avutil, av_get_media_type_string)         \
  X(avutil, av_strerror)                      \
  X(avutil, av_channel_layout_default)        \
  X(avutil, av_channel_layout_copy)           \
  X(avcodec, avcodec_alloc_context3)          \
  X(avcodec, avcodec_free_context)            \
  X(avcodec, avcodec_parameters_to_context)   \
  X(avcodec, avcodec_parameters_from_context) \
  X(avcodec, avcodec_open2)                   \
  X(avcodec, avcodec_find_encoder)            \
  X(avcodec, avcodec_get_name)                \
  X(avcodec, avcodec_send_packet)             \
  X(avcodec, avcodec_receive_frame)           \
  X(avcodec, avcodec_send_frame)              \
  X(avcodec, avcodec_receive_packet)          \
  X(avcodec, avcodec_flush_buffers)           \
  X(avcodec, av_packet_alloc)                 \
  X(avcodec, av_packet_free)                  \
  X(avcodec, av_packet_unref)                 \
  X(avcodec, av_packet_rescale_ts)            \
  X(avformat, avformat_open_input)            \
  X(avformat, avformat_close_input)           \
  X(avformat, avformat_find_stream_info)      \
  X(avformat, avformat_alloc_output_context2) \
  X(avformat, avformat_free_context)          \
  X(avformat, avformat_new_stream)            \
  X(avformat, avformat_write_header)          \
  X(avformat, av_guess_frame_rate)            \
  X(avformat, av_find_best_stream)            \
  X(avformat, av_read_frame)                  \
  X(avformat, av_seek_frame)                  \
  X(avformat, av_interleaved_write_frame)     \
  X(avformat, av_write_trailer)               \
  X(avformat, avio_open)                      \
  X(avformat, avio_closep)                    \
  X(swscale, sws_getCachedContext)            \
  X(swscale, sws_scale)                       \
  X(swscale, sws_freeContext)                 \
  X(swresample, swr_alloc_set_opts2)          \
  X(swresample, swr_init)                     \
  X(swresample, swr_get_out_samples)          \
  X(swresample, swr_convert)                  \
  X(swresample, swr_free)

struct AvLibrary {
#define PIANINO_AV_POINTER(library, function) decltype(&::function) function = nullptr;
  PIANINO_AV_FUNCTIONS(PIANINO_AV_POINTER)
#undef PIANINO_AV_POINTER
};

#define PIANINO_AV_STRING(x) #x
#define PIANINO_AV_SONAME(name, major) "lib" #name ".so." PIANINO_AV_STRING(major)

// By default the versions the program was built against: their sonames are what the linker
// would have recorded.
struct AvSonames {
  const char* avutil = PIANINO_AV_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR);
  const char* avcodec = PIANINO_AV_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR);
  const char* avformat = PIANINO_AV_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR);
  const char* swscale = PIANINO_AV_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR);
  const char* swresample = PIANINO_AV_SONAME(swresample, LIBSWRESAMPLE_VERSION_MAJOR);
};

// The libraries opened (and kept open for the rest of the process) and their functions looked
// up; the error names the library or function that is missing and what to install.
Result<AvLibrary> OpenAvLibraries(const AvSonames& names = {});

// OpenAvLibraries once for the process (any thread); later calls give the first outcome again.
Result<void> LoadAv();
// Once LoadAv has succeeded.
const AvLibrary& Av();

}  // namespace engine::internal
