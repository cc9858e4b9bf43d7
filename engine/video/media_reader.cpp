/*
 * Reads a video file through FFmpeg: Open checks the file and starts its decoders, DecodeAudio
 * converts the whole sound track, and NextFrame gives one RGBA picture per call. Both pull from
 * Receive, which feeds packets to one track's decoder and drops those of the other. The two tracks
 * share one read position, so DecodeAudio ends with a Rewind before pictures are read. Times are
 * given in seconds from the start of the clip.
 */
#include "engine/video/media_reader.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using internal::Av;

// A file whose packets stop this much short of the length its header states was cut off.
constexpr double kTruncationTolerance = 0.2;  // seconds

}  // namespace

// Allocates through Av(), so LoadAv must have succeeded before a reader is made.
MediaReader::MediaReader(std::filesystem::path file, internal::InputHandle input) noexcept
    : file_(std::move(file)),
      input_(std::move(input)),
      frame_(Av().av_frame_alloc()),
      packet_(Av().av_packet_alloc()) {}

Result<std::unique_ptr<MediaReader>> MediaReader::Open(const std::filesystem::path& file) {
  if (Result<void> loaded = internal::LoadAv(); !loaded) return loaded.error();
  // FFmpeg's own lines would bypass the engine's log; the errors below say what matters.
  Av().av_log_set_level(AV_LOG_QUIET);
  std::error_code missing;
  // The error_code overload gives false instead of throwing, so a missing file, a directory and an
  // unreadable path all end here.
  if (!std::filesystem::is_regular_file(file, missing)) {
    return Error{Error::Category::Io, "there is no video file " + file.string()};
  }
  AVFormatContext* opened = nullptr;
  if (const int code = Av().avformat_open_input(&opened, file.c_str(), nullptr, nullptr);
      code < 0) {
    return Error{Error::Category::Format,
                 "cannot read the video " + file.string() + ": " + internal::AvErrorText(code)};
  }
  // The reader owns the context from here on, so the early returns below close it; `opened` stays
  // usable as a plain pointer. When avformat_open_input fails it leaves nothing to free.
  std::unique_ptr<MediaReader> reader(new MediaReader(file, internal::InputHandle(opened)));
  if (const int code = Av().avformat_find_stream_info(opened, nullptr); code < 0) {
    return reader->Broken(internal::AvErrorText(code));
  }
  if (Result<bool> video = reader->OpenTrack(AVMEDIA_TYPE_VIDEO, reader->video_); !video) {
    return video.error();
  } else if (!*video) {
    return reader->Broken("it has no picture track");
  }
  // Unlike the picture track, a missing sound track is no error: false only ends up in hasAudio.
  Result<bool> audio = reader->OpenTrack(AVMEDIA_TYPE_AUDIO, reader->audio_);
  if (!audio) return audio.error();

  MediaInfo& info = reader->info_;
  info.width = reader->video_.codec->width;
  info.height = reader->video_.codec->height;
  info.frameRate = av_q2d(Av().av_guess_frame_rate(opened, reader->video_.stream, nullptr));
  info.hasAudio = *audio;
  // Some files start at a timestamp other than 0. origin_ holds that start in AV_TIME_BASE units
  // (microseconds), to be subtracted from the times reported.
  if (opened->start_time != AV_NOPTS_VALUE) reader->origin_ = opened->start_time;
  if (opened->duration != AV_NOPTS_VALUE) {
    info.duration = static_cast<double>(opened->duration) / AV_TIME_BASE;
  }
  if (info.width <= 0 || info.height <= 0) return reader->Broken("its pictures have no size");
  return reader;
}

// Gives true when the decoder runs, false when the file has no such track, and an error when the
// track is there but cannot be decoded.
Result<bool> MediaReader::OpenTrack(AVMediaType type, Track& track) {
  const AVCodec* decoder = nullptr;
  track.index = Av().av_find_best_stream(input_.get(), type, -1, -1, &decoder, 0);
  if (track.index == AVERROR_STREAM_NOT_FOUND) return false;
  if (track.index < 0 || decoder == nullptr) {
    return Broken(std::string("no decoder for its ") + Av().av_get_media_type_string(type) +
                  " track");
  }
  track.stream = input_->streams[track.index];
  track.codec.reset(Av().avcodec_alloc_context3(decoder));
  int code = Av().avcodec_parameters_to_context(track.codec.get(), track.stream->codecpar);
  if (code >= 0) code = Av().avcodec_open2(track.codec.get(), decoder, nullptr);
  if (code < 0)
    return Broken(std::string("cannot start its ") + decoder->name +
                  " decoder: " + internal::AvErrorText(code));
  return true;
}

Error MediaReader::Broken(const std::string& what) const {
  return Error{Error::Category::Format, "the video " + file_.string() + " is broken: " + what};
}

// With a time base of 1/90000 and an origin_ of 1400000, timestamp 216000 is 2.4 s in the file and
// 1.0 s in the clip.
double MediaReader::Seconds(const Track& track, std::int64_t timestamp) const {
  const double seconds = static_cast<double>(timestamp) * av_q2d(track.stream->time_base);
  return seconds - static_cast<double>(origin_) / AV_TIME_BASE;
}

// Leaves the track's next decoded frame in frame_ and gives true, or false at the end. It asks the
// decoder first and reads a packet only when the decoder wants more, since one packet may yield no
// frame or several. The caller unreferences frame_ after use.
Result<bool> MediaReader::Receive(Track& track) {
  AVCodecContext* codec = track.codec.get();
  for (;;) {
    const int received = Av().avcodec_receive_frame(codec, frame_.get());
    if (received == 0) return true;
    if (received == AVERROR_EOF) return false;
    if (received != AVERROR(EAGAIN))
      return Broken("cannot decode: " + internal::AvErrorText(received));

    if (track.draining) return false;
    const int read = Av().av_read_frame(input_.get(), packet_.get());
    if (read == AVERROR_EOF) {
      // A cut file can look like a normal end of file, so the end reached is compared with the
      // stated length: of 10 s, stopping at 9.7 s is an error and at 9.85 s is not. Without a
      // stated length there is nothing to compare.
      if (info_.duration > 0 && read_end_ < info_.duration - kTruncationTolerance) {
        char at[64];
        std::snprintf(at, sizeof at, "it ends at %.2f s of its %.2f s", read_end_, info_.duration);
        return Broken(std::string(at) + " (cut short?)");
      }
      track.draining = true;
      // A null packet tells the decoder that no more input comes; the loop then collects the
      // frames it still holds.
      Av().avcodec_send_packet(codec, nullptr);
      continue;
    }
    if (read < 0) return Broken("cannot read on: " + internal::AvErrorText(read));
    const AVStream* stream = input_->streams[packet_->stream_index];
    if (packet_->pts != AV_NOPTS_VALUE) {
      const double end =
          static_cast<double>(packet_->pts + packet_->duration) * av_q2d(stream->time_base) -
          static_cast<double>(origin_) / AV_TIME_BASE;
      // Packets of either track count, so a track that ends early does not look like a cut file.
      // The maximum is kept because packets come in decoding order, where pts can step back.
      read_end_ = std::max(read_end_, end);
    }
    int sent = 0;
    if (packet_->stream_index == track.index) sent = Av().avcodec_send_packet(codec, packet_.get());
    // Done for dropped packets too, and before the error return, so that no packet's data stays
    // referenced.
    Av().av_packet_unref(packet_.get());
    if (sent < 0 && sent != AVERROR(EAGAIN)) {
      return Broken("cannot decode: " + internal::AvErrorText(sent));
    }
  }
}

Result<ClipSamples> MediaReader::DecodeAudio(int rate) {
  ClipSamples clip;
  clip.channels = 2;
  clip.frequency = rate;
  // Nothing has been read yet, so this return needs no Rewind.
  if (!info_.hasAudio) return clip;

  AVCodecContext* codec = audio_.codec.get();
  SwrContext* made = nullptr;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  int code = Av().swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_FLT, rate, &codec->ch_layout,
                                      codec->sample_fmt, codec->sample_rate, 0, nullptr);
  // Takes ownership before the code is checked, so that a failed swr_init still frees the
  // resampler.
  internal::ResamplerHandle resampler(made);
  if (code >= 0) code = Av().swr_init(made);
  if (code < 0) return Broken("cannot convert its sound: " + internal::AvErrorText(code));

  // Appends what the resampler gives for `input` (null flushes it).
  auto append = [&](const std::uint8_t** input, int inputFrames) -> Result<void> {
    // An upper bound, so the buffer grows by it and is then cut to what came out. With room for
    // 950 frames and 940 converted, it grows by 1900 values and keeps 1880, two per stereo frame.
    const int room = Av().swr_get_out_samples(made, inputFrames);
    if (room <= 0) return {};
    const std::size_t at = clip.samples.size();
    clip.samples.resize(at + static_cast<std::size_t>(room) * 2);
    auto* output = reinterpret_cast<std::uint8_t*>(clip.samples.data() + at);
    const int converted = Av().swr_convert(made, &output, room, input, inputFrames);
    if (converted < 0)
      return Broken("cannot convert its sound: " + internal::AvErrorText(converted));
    clip.samples.resize(at + static_cast<std::size_t>(converted) * 2);
    return {};
  };
  for (;;) {
    Result<bool> received = Receive(audio_);
    if (!received) return received.error();
    if (!*received) break;
    Result<void> appended =
        append(const_cast<const std::uint8_t**>(frame_->extended_data), frame_->nb_samples);
    Av().av_frame_unref(frame_.get());
    if (!appended) return appended.error();
  }
  // The resampler may hold back some input while converting the rate; without the flush the last
  // bit of sound would be lost.
  if (Result<void> flushed = append(nullptr, 0); !flushed) return flushed.error();
  clip.frames = static_cast<int>(clip.samples.size() / 2);
  if (Result<void> rewound = Rewind(); !rewound) return rewound.error();
  return clip;
}

Result<std::optional<VideoFrame>> MediaReader::NextFrame() {
  Result<bool> received = Receive(video_);
  if (!received) return received.error();
  if (!*received) return std::optional<VideoFrame>();
  Result<VideoFrame> converted = Convert();
  // Convert has copied the pixels into a surface of their own, so the frame can go, whether or not
  // that succeeded.
  Av().av_frame_unref(frame_.get());
  if (!converted) return converted.error();
  return std::optional<VideoFrame>(std::move(converted).value());
}

Result<VideoFrame> MediaReader::Convert() {
  const AVFrame& frame = *frame_;
  // sws_getCachedContext returns the old context or frees it and makes a new one. release() gives
  // up ownership first; otherwise reset() would free a context that is already freed or still in
  // use. Frames whose size changes midway are still scaled to info_'s size.
  scaler_.reset(Av().sws_getCachedContext(
      scaler_.release(), frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
      info_.width, info_.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (scaler_ == nullptr) return Broken("cannot convert its pictures");
  VideoFrame out;
  out.pixels.reset(
      SDL_CreateRGBSurfaceWithFormat(0, info_.width, info_.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (out.pixels == nullptr) {
    return Error{Error::Category::Internal,
                 std::string("no memory for a picture: ") + SDL_GetError()};
  }
  std::uint8_t* planes[] = {static_cast<std::uint8_t*>(out.pixels->pixels)};
  const int pitches[] = {out.pixels->pitch};
  Av().sws_scale(scaler_.get(), frame.data, frame.linesize, 0, frame.height, planes, pitches);
  const std::int64_t stamp =
      frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : frame.pts;
  // A picture stamped slightly before the origin, say at -0.02 s, is shown at 0, as is one with no
  // timestamp.
  out.time = stamp != AV_NOPTS_VALUE ? std::max(0.0, Seconds(video_, stamp)) : 0.0;
  return out;
}

Result<void> MediaReader::Rewind() {
  // Stream -1 makes FFmpeg read the target in AV_TIME_BASE units, which origin_ already has.
  const int code = Av().av_seek_frame(input_.get(), -1, origin_, AVSEEK_FLAG_BACKWARD);
  if (code < 0) return Broken("cannot go back to its start: " + internal::AvErrorText(code));
  for (Track* track : {&video_, &audio_}) {
    if (track->codec == nullptr) continue;
    // Drops frames from the old position and ends draining; without it a decoder that reached its
    // end would go on reporting the end.
    Av().avcodec_flush_buffers(track->codec.get());
    track->draining = false;
  }
  return {};
}

}  // namespace engine
