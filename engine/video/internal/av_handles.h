/*
 * Ties FFmpeg objects to the calls that free them, so that a unique_ptr releases them on every
 * path out of a function. The deleters and AvErrorText go through Av(), so LoadAv must have
 * succeeded before they run.
 */
#pragma once
// Owning handles for FFmpeg's objects, and its error codes as text, for the reader and the
// writer.

#include <memory>
#include <string>

#include "engine/video/internal/av_library.h"

namespace engine::internal {

struct InputCloser {
  // FFmpeg sets the pointer it is given to null; here that is only the parameter's own copy.
  void operator()(AVFormatContext* context) const { Av().avformat_close_input(&context); }
};
struct OutputCloser {
  void operator()(AVFormatContext* context) const {
    // Freeing the context does not close its file, so that is done first, while pb can still be
    // reached. AVFMT_NOFILE formats have no such file.
    if (context->pb != nullptr && !(context->oformat->flags & AVFMT_NOFILE)) {
      Av().avio_closep(&context->pb);
    }
    Av().avformat_free_context(context);
  }
};
struct CodecCloser {
  void operator()(AVCodecContext* context) const { Av().avcodec_free_context(&context); }
};
struct FrameFreer {
  void operator()(AVFrame* frame) const { Av().av_frame_free(&frame); }
};
struct PacketFreer {
  void operator()(AVPacket* packet) const { Av().av_packet_free(&packet); }
};
struct ScalerFreer {
  void operator()(SwsContext* context) const { Av().sws_freeContext(context); }
};
struct ResamplerFreer {
  void operator()(SwrContext* context) const { Av().swr_free(&context); }
};

using InputHandle = std::unique_ptr<AVFormatContext, InputCloser>;
using OutputHandle = std::unique_ptr<AVFormatContext, OutputCloser>;
using CodecHandle = std::unique_ptr<AVCodecContext, CodecCloser>;
using FrameHandle = std::unique_ptr<AVFrame, FrameFreer>;
using PacketHandle = std::unique_ptr<AVPacket, PacketFreer>;
using ScalerHandle = std::unique_ptr<SwsContext, ScalerFreer>;
using ResamplerHandle = std::unique_ptr<SwrContext, ResamplerFreer>;

inline std::string AvErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  Av().av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace engine::internal
