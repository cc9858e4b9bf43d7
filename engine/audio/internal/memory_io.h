#pragma once
// libsndfile reading from a block of bytes already in memory (resources handed over by storage).

#include <sndfile.h>

#include <cstddef>
#include <span>

namespace engine::internal {

// A read-only cursor over bytes; the bytes must outlive the SNDFILE opened on it.
struct MemoryReader {
  std::span<const std::byte> bytes;
  sf_count_t position = 0;
};

// The callbacks that let sf_open_virtual read from a MemoryReader passed as user data.
SF_VIRTUAL_IO& MemoryReaderIo();

}  // namespace engine::internal
