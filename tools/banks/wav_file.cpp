/*
 * Moves 16-bit WAV data through libsndfile: floats go out to disk, and stored samples come back as
 * integers. Both directions throw an error naming the path, and the handle closes the file on
 * every way out.
 */
#include "tools/banks/wav_file.h"

#include "tools/banks/sndfile_handle.h"

namespace banks {

void WriteWav16(const std::filesystem::path& path, const StereoAudio& audio) {
  // Checked before the disk is touched, so refused audio leaves neither folder nor file behind.
  if (Peak(audio) >= 1.0f) throw FileError(path, "the audio would clip; lower its gain");
  std::filesystem::create_directories(path.parent_path());
  SF_INFO info{};
  info.samplerate = audio.sampleRate;
  info.channels = StereoAudio::kChannels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SndfileHandle file(sf_open(path.c_str(), SFM_WRITE, &info));
  // There is no handle to ask after a failed open, so a null one fetches libsndfile's last error.
  if (!file) throw FileError(path, std::string("cannot write: ") + sf_strerror(nullptr));
  auto frames = static_cast<sf_count_t>(audio.Frames());
  if (sf_writef_float(file.get(), audio.samples.data(), frames) != frames) {
    throw FileError(path, std::string("short write: ") + sf_strerror(file.get()));
  }
}

WavContents ReadWav16(const std::filesystem::path& path) {
  SF_INFO info{};
  SndfileHandle file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) throw FileError(path, std::string("cannot read: ") + sf_strerror(nullptr));
  WavContents contents{info.samplerate, info.channels, {}};
  // libsndfile counts frames but the vector counts samples: 100 stereo frames need 200 entries.
  contents.samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
  if (sf_readf_short(file.get(), contents.samples.data(), info.frames) != info.frames) {
    throw FileError(path, std::string("short read: ") + sf_strerror(file.get()));
  }
  return contents;
}

}  // namespace banks
