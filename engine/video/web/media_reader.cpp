// A page has no FFmpeg: until clips play through the browser's own decoder, no clip opens, and
// a video window keeps its waiting picture as it does for a missing clip.

#include "engine/video/media_reader.h"

namespace engine {

namespace {

Error NoDecoder(const std::filesystem::path& file) {
  return {Error::Category::Format, file.string() + ": this page cannot play video clips yet"};
}

}  // namespace

Result<std::unique_ptr<MediaReader>> MediaReader::Open(const std::filesystem::path& file) {
  return NoDecoder(file);
}

// Never reached: no reader opens.
Result<ClipSamples> MediaReader::DecodeAudio(int) {
  return NoDecoder({});
}
Result<std::optional<VideoFrame>> MediaReader::NextFrame() {
  return NoDecoder({});
}
Result<void> MediaReader::Rewind() {
  return NoDecoder({});
}

}  // namespace engine
