/*
 * Gives libsndfile the callbacks it needs to treat a block of memory as a file, with the cursor
 * kept in the MemoryReader passed as user data.
 */
#include "engine/audio/internal/memory_io.h"

#include <algorithm>
#include <cstring>

namespace engine::internal {
namespace {

MemoryReader& Reader(void* user) {
  return *static_cast<MemoryReader*>(user);
}

sf_count_t Length(void* user) {
  return static_cast<sf_count_t>(Reader(user).bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  MemoryReader& reader = Reader(user);
  const sf_count_t size = Length(user);
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = reader.position;
  if (whence == SEEK_END) base = size;
  // Clamped, so the position stays between 0 and the size and Read never finds a negative
  // remainder. Seeking to -10 from the end of 4 bytes lands on 0.
  reader.position = std::clamp<sf_count_t>(base + offset, 0, size);
  return reader.position;
}

sf_count_t Read(void* destination, sf_count_t count, void* user) {
  MemoryReader& reader = Reader(user);
  const sf_count_t available = Length(user) - reader.position;
  const sf_count_t taken = std::clamp<sf_count_t>(count, 0, available);
  // Empty input has no data pointer at all, and memcpy may not be handed a null one.
  if (taken == 0) return 0;
  std::memcpy(destination, reader.bytes.data() + reader.position, static_cast<std::size_t>(taken));
  reader.position += taken;
  return taken;
}

// Takes nothing, as the bytes are read-only.
sf_count_t Write(const void*, sf_count_t, void*) {
  return 0;
}

sf_count_t Tell(void* user) {
  return Reader(user).position;
}

}  // namespace

SF_VIRTUAL_IO& MemoryReaderIo() {
  // One table serves every reader, since it holds no state of its own.
  static SF_VIRTUAL_IO io{&Length, &Seek, &Read, &Write, &Tell};
  return io;
}

}  // namespace engine::internal
