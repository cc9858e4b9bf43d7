/*
 * Copies an audio file through libsndfile in blocks, decoded to float and encoded again as Ogg
 * Vorbis. The input is opened first because its header supplies the output's sample rate and
 * channel count. The quality goes in before the first frame, and the output is closed explicitly
 * at the end so that a failure there is still reported.
 */
#include "tools/web_data/ogg_vorbis.h"

#include <string>
#include <vector>

#include "tools/banks/sndfile_handle.h"

namespace web_data {
namespace {

using banks::FileError;
using banks::SndfileHandle;

constexpr sf_count_t kBlockFrames = 4096;

}  // namespace

void EncodeOggVorbis(const std::filesystem::path& from, const std::filesystem::path& to,
                     double quality) {
  SF_INFO in_info{};
  SndfileHandle in(sf_open(from.c_str(), SFM_READ, &in_info));
  // A failed open leaves no handle to ask, so the null handle fetches the reason.
  if (!in) throw FileError(from, std::string("cannot read: ") + sf_strerror(nullptr));
  std::filesystem::create_directories(to.parent_path());
  SF_INFO out_info{};
  out_info.samplerate = in_info.samplerate;
  out_info.channels = in_info.channels;
  out_info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SndfileHandle out(sf_open(to.c_str(), SFM_WRITE, &out_info));
  if (!out) throw FileError(to, std::string("cannot write: ") + sf_strerror(nullptr));
  // libsndfile takes this setting only before audio is written.
  if (sf_command(out.get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality) != SF_TRUE) {
    throw FileError(to, "the encoder refuses the quality " + std::to_string(quality));
  }
  // A frame holds one sample per channel, so stereo needs 4096 * 2 = 8192 floats.
  std::vector<float> block(static_cast<std::size_t>(kBlockFrames * in_info.channels));
  for (sf_count_t read; (read = sf_readf_float(in.get(), block.data(), kBlockFrames)) > 0;) {
    if (sf_writef_float(out.get(), block.data(), read) != read) {
      throw FileError(to, std::string("short write: ") + sf_strerror(out.get()));
    }
  }
  // A read of 0 frames ends the loop at the end of the file and on a decoding error alike; only
  // the handle's error state tells them apart.
  if (sf_error(in.get()) != SF_ERR_NO_ERROR) {
    throw FileError(from, std::string("cannot read: ") + sf_strerror(in.get()));
  }
  // Closing writes the stream's last pages.
  if (sf_close(out.release()) != 0) throw FileError(to, "cannot finish the file");
}

}  // namespace web_data
