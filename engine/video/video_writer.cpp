/*
 * Writes a Matroska file through FFmpeg, with MPEG-4 pictures and, when samples are given, a FLAC
 * track. Create opens the encoders and writes the header, AddFrame encodes one picture and then
 * the sound that belongs under it, and Finish writes the remaining sound, empties the encoders and
 * closes the container with its trailer. Both tracks go through Encoder::Encode, which shares one
 * packet between them. The counters of pictures and audio frames written so far supply the
 * timestamps, so calls must come in the order of the clip.
 */
#include "engine/video/video_writer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/video/internal/av_handles.h"

namespace engine {

using namespace internal;

// Holds all the state of one file being written. The two streams are plain pointers because the
// output context owns them. The frames and the packet are allocated once and used again for each
// picture or chunk.
struct VideoWriter::Encoder {
  std::filesystem::path file;
  VideoWriterSettings settings;
  OutputHandle output;
  CodecHandle video, audio;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  FrameHandle picture, sound;
  PacketHandle packet{Av().av_packet_alloc()};
  ScalerHandle scaler;
  std::int64_t pictures = 0;     // written so far
  std::int64_t soundFrames = 0;  // audio frames written so far

  // A negative code adds FFmpeg's own text for it; pass 0 when the failure has no FFmpeg code.
  Error Failed(const std::string& what, int code) const {
    return Error{Error::Category::Io, "cannot write the video " + file.string() + ": " + what +
                                          (code < 0 ? ": " + AvErrorText(code) : "")};
  }

  // The order matters: configure and the global header flag must come before avcodec_open2, which
  // reads them, and the stream's parameters are copied after it, since opening may fill in header
  // data the container needs. The time base set on the stream is only a wish, which the muxer may
  // replace when the header is written.
  Result<void> OpenCodec(AVCodecID id, CodecHandle& codec, AVStream*& stream,
                         const std::function<void(AVCodecContext&)>& configure) {
    const AVCodec* encoder = Av().avcodec_find_encoder(id);
    if (encoder == nullptr)
      return Failed(std::string("no encoder ") + Av().avcodec_get_name(id), 0);
    codec.reset(Av().avcodec_alloc_context3(encoder));
    configure(*codec);
    if (output->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int code = Av().avcodec_open2(codec.get(), encoder, nullptr);
    if (code < 0) return Failed(std::string("cannot start the encoder ") + encoder->name, code);
    stream = Av().avformat_new_stream(output.get(), nullptr);
    if (stream == nullptr) return Failed("no memory for a track", 0);
    stream->time_base = codec->time_base;
    code = Av().avcodec_parameters_from_context(stream->codecpar, codec.get());
    if (code < 0) return Failed("cannot describe a track", code);
    return {};
  }

  // Sends `frame` (null to drain) and writes every packet the encoder gives back.
  Result<void> Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    int code = Av().avcodec_send_frame(codec, frame);
    if (code < 0) return Failed("cannot encode", code);
    for (;;) {
      code = Av().avcodec_receive_packet(codec, packet.get());
      // EAGAIN means the encoder wants more input, EOF that a drain is complete. Neither is an
      // error.
      if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return {};
      if (code < 0) return Failed("cannot encode", code);
      // The encoder counts in its own time base, the container in the stream's. At 10 pictures per
      // second, picture 3 has time 3, which becomes 300 in a stream counting milliseconds.
      Av().av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // Takes over the packet's data and leaves the packet blank, so it can be filled again
      // without an unref.
      code = Av().av_interleaved_write_frame(output.get(), packet.get());
      if (code < 0) return Failed("cannot write a packet", code);
    }
  }

  // Encodes the sound up to audio frame `until` (clamped to what there is).
  Result<void> WriteSoundUntil(std::int64_t until) {
    if (audio == nullptr) return {};
    const int channels = settings.audioChannels;
    const auto total = static_cast<std::int64_t>(settings.audio.size() / channels);
    until = std::min(until, total);
    const int chunk = audio->frame_size > 0 ? audio->frame_size : 1024;
    while (soundFrames < until) {
      const int count = static_cast<int>(std::min<std::int64_t>(chunk, total - soundFrames));
      // Whole chunks only, but for the last: the encoder takes a short frame only at the end.
      if (count < chunk && until < total) break;
      sound->nb_samples = count;
      // The encoder may still hold a reference to the previous chunk's buffer; this gives the
      // frame a buffer of its own before it is overwritten.
      int code = Av().av_frame_make_writable(sound.get());
      if (code < 0) return Failed("no memory for sound", code);
      auto* out = reinterpret_cast<std::int16_t*>(sound->data[0]);
      const float* in = settings.audio.data() + soundFrames * channels;
      for (int i = 0; i < count * channels; ++i) {
        // Clamping keeps the cast within 16 bits: 1.5 becomes 32767 and -1.0 becomes -32767.
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(in[i], -1.0f, 1.0f) * 32767.0f));
      }
      sound->pts = soundFrames;
      soundFrames += count;
      if (Result<void> sent = Encode(audio.get(), audioStream, sound.get()); !sent) return sent;
    }
    return {};
  }
};

VideoWriter::VideoWriter(std::unique_ptr<Encoder> encoder) : encoder_(std::move(encoder)) {}
// Defined here, where Encoder is a complete type, as its unique_ptr needs.
VideoWriter::~VideoWriter() = default;

Result<std::unique_ptr<VideoWriter>> VideoWriter::Create(const std::filesystem::path& file,
                                                         VideoWriterSettings settings) {
  // Must come before the Encoder is made, because its packet is allocated through Av() on
  // construction.
  if (Result<void> loaded = LoadAv(); !loaded) return loaded.error();
  auto encoder = std::make_unique<Encoder>();
  Encoder& e = *encoder;
  e.file = file;
  e.settings = std::move(settings);
  const VideoWriterSettings& s = e.settings;
  // YUV420P stores colour at half the width and height, hence the even size. The channel count is
  // a divisor in WriteSoundUntil.
  if (s.width <= 0 || s.height <= 0 || s.width % 2 != 0 || s.height % 2 != 0 || s.frameRate <= 0 ||
      (s.audioChannels != 1 && s.audioChannels != 2)) {
    return Error{Error::Category::Internal,
                 "cannot write the video " + file.string() +
                     ": the size must be even and positive, the rate positive, 1 or 2 channels"};
  }
  Av().av_log_set_level(AV_LOG_QUIET);
  AVFormatContext* made = nullptr;
  int code = Av().avformat_alloc_output_context2(&made, nullptr, "matroska", file.c_str());
  if (code < 0) return e.Failed("cannot make the container", code);
  e.output.reset(made);

  Result<void> opened =
      e.OpenCodec(AV_CODEC_ID_MPEG4, e.video, e.videoStream, [&](AVCodecContext& c) {
        c.width = s.width;
        c.height = s.height;
        c.time_base = AVRational{1, s.frameRate};
        c.framerate = AVRational{s.frameRate, 1};
        c.pix_fmt = AV_PIX_FMT_YUV420P;
        c.gop_size = s.frameRate;  // a key picture every second
        // This flag makes the encoder use global_quality as a fixed quantiser instead of aiming at
        // a bit rate. Lower values give better pictures and larger files.
        c.flags |= AV_CODEC_FLAG_QSCALE;
        c.global_quality = FF_QP2LAMBDA * std::clamp(s.quality, 2, 31);
      });
  if (!opened) return opened.error();
  // Without samples e.audio stays null, which WriteSoundUntil and Finish take to mean that there
  // is no sound track.
  if (!s.audio.empty()) {
    opened = e.OpenCodec(AV_CODEC_ID_FLAC, e.audio, e.audioStream, [&](AVCodecContext& c) {
      c.sample_fmt = AV_SAMPLE_FMT_S16;
      c.sample_rate = s.audioRate;
      c.time_base = AVRational{1, s.audioRate};
      Av().av_channel_layout_default(&c.ch_layout, s.audioChannels);
    });
    if (!opened) return opened.error();
    e.sound.reset(Av().av_frame_alloc());
    e.sound->format = AV_SAMPLE_FMT_S16;
    e.sound->sample_rate = s.audioRate;
    Av().av_channel_layout_copy(&e.sound->ch_layout, &e.audio->ch_layout);
    // Must match the chunk size in WriteSoundUntil, fallback included, since that many frames are
    // copied into this buffer.
    e.sound->nb_samples = e.audio->frame_size > 0 ? e.audio->frame_size : 1024;
    if ((code = Av().av_frame_get_buffer(e.sound.get(), 0)) < 0)
      return e.Failed("no memory for sound", code);
  }
  e.picture.reset(Av().av_frame_alloc());
  e.picture->format = AV_PIX_FMT_YUV420P;
  e.picture->width = s.width;
  e.picture->height = s.height;
  if ((code = Av().av_frame_get_buffer(e.picture.get(), 0)) < 0)
    return e.Failed("no memory for a picture", code);

  // The file is created only now, so bad settings or an encoder that does not start leave a file
  // already at this path untouched.
  if ((code = Av().avio_open(&e.output->pb, file.c_str(), AVIO_FLAG_WRITE)) < 0) {
    return e.Failed("cannot create the file", code);
  }
  if ((code = Av().avformat_write_header(e.output.get(), nullptr)) < 0) {
    return e.Failed("cannot write the header", code);
  }
  return std::unique_ptr<VideoWriter>(new VideoWriter(std::move(encoder)));
}

Result<void> VideoWriter::AddFrame(SDL_Surface* picture) {
  Encoder& e = *encoder_;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return e.Failed(std::string("cannot read a picture: ") + SDL_GetError(), 0);
  // sws_getCachedContext either returns the context it is given or frees it and makes another, so
  // the handle must let go of it first. A picture of another size is scaled to the clip's.
  e.scaler.reset(Av().sws_getCachedContext(e.scaler.release(), rgba->w, rgba->h, AV_PIX_FMT_RGBA,
                                           e.settings.width, e.settings.height, AV_PIX_FMT_YUV420P,
                                           SWS_BICUBIC, nullptr, nullptr, nullptr));
  int code = Av().av_frame_make_writable(e.picture.get());
  if (e.scaler != nullptr && code >= 0) {
    const std::uint8_t* planes[] = {static_cast<const std::uint8_t*>(rgba->pixels)};
    const int pitches[] = {rgba->pitch};
    Av().sws_scale(e.scaler.get(), planes, pitches, 0, rgba->h, e.picture->data,
                   e.picture->linesize);
  }
  // Freed before the check below, so that the failing path does not leak it.
  SDL_FreeSurface(rgba);
  if (e.scaler == nullptr || code < 0) return e.Failed("cannot convert a picture", code);
  e.picture->pts = e.pictures++;
  if (Result<void> sent = e.Encode(e.video.get(), e.videoStream, e.picture.get()); !sent)
    return sent;
  // The picture is already counted, so this reaches its end: after the first one at 48000 Hz and
  // 10 per second, 4800 frames. Multiplying before dividing keeps rounding from adding up: at
  // 44100 Hz and 24 per second, two pictures give 3675, not twice 1837.
  return e.WriteSoundUntil(e.pictures * e.settings.audioRate / e.settings.frameRate);
}

Result<void> VideoWriter::Finish() {
  Encoder& e = *encoder_;
  // Counts samples of all channels, so it is at least the number of audio frames; WriteSoundUntil
  // clamps it, and reaching the total lets the short last chunk out.
  const std::int64_t all = static_cast<std::int64_t>(e.settings.audio.size());
  if (Result<void> written = e.WriteSoundUntil(all); !written) return written;
  // Draining ends the encoder's input, so no picture can be added afterwards. Both encoders must
  // be drained before the trailer, or the packets they still hold would be missing from the file.
  if (Result<void> drained = e.Encode(e.video.get(), e.videoStream, nullptr); !drained)
    return drained;
  if (e.audio != nullptr) {
    if (Result<void> drained = e.Encode(e.audio.get(), e.audioStream, nullptr); !drained)
      return drained;
  }
  if (const int code = Av().av_write_trailer(e.output.get()); code < 0) {
    return e.Failed("cannot complete the file", code);
  }
  return {};
}

}  // namespace engine
