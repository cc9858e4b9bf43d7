#pragma once
// The page's copy of the sample banks: each bank's folder of WAV notes (Notes/<effect>/) as a
// folder of Ogg Vorbis notes of the same names, so that the same resource paths find them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace web_data {

struct BankSize {
  std::string effect;
  int notes = 0;
  std::uintmax_t wavBytes = 0;
  std::uintmax_t oggBytes = 0;
};

// Encodes every WAV in each folder of `notes` into the folder of the same name under `out`,
// on all usable CPUs; gives the banks in name order. Throws std::runtime_error naming a file
// that cannot be read or written, or when `notes` holds no bank.
std::vector<BankSize> WriteWebBanks(const std::filesystem::path& notes,
                                    const std::filesystem::path& out, double quality);

}  // namespace web_data
