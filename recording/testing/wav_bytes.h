#pragma once
// Reading back what the WAV writer wrote, byte for byte, for the recording tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pianino::testing {

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return std::uint32_t(bytes.at(offset)) | std::uint32_t(bytes.at(offset + 1)) << 8 |
         std::uint32_t(bytes.at(offset + 2)) << 16 | std::uint32_t(bytes.at(offset + 3)) << 24;
}

inline std::uint16_t U16At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return std::uint16_t(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

inline std::string TextAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return std::string(bytes.begin() + offset, bytes.begin() + offset + 4);
}

// Sample `index` of the data block (after the 44-byte header).
inline std::int16_t PcmAt(const std::vector<std::uint8_t>& bytes, std::size_t index) {
  return static_cast<std::int16_t>(U16At(bytes, 44 + 2 * index));
}

}  // namespace pianino::testing
