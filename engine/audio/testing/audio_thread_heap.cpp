/*
 * Replaces the global operator new and delete so that heap use can be counted per thread. All the
 * operators funnel into Allocate or Free, which add to two shared atomic totals when the calling
 * thread's scope depth is above zero. AudioThreadScope raises and lowers that depth; the totals
 * outlive the scopes until they are reset.
 */
#include "engine/audio/testing/audio_thread_heap.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace engine::testing {
namespace {

// A depth rather than a flag, so that scopes can nest: counting goes on until the outermost one
// ends.
thread_local int scopes = 0;
std::atomic<long> allocations{0};
std::atomic<long> frees{0};

void* Allocate(std::size_t size, std::size_t alignment = 0) {
  if (scopes > 0) allocations.fetch_add(1, std::memory_order_relaxed);
  // operator new must give a non-null pointer even for zero bytes, while malloc(0) may return
  // null, which would look like a failure.
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100 bytes
  // at alignment 64 become 128.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void Free(void* memory) {
  // Deleting null gives nothing back, so it is not counted.
  if (memory == nullptr) return;
  if (scopes > 0) frees.fetch_add(1, std::memory_order_relaxed);
  // free takes memory from both malloc and aligned_alloc, so the delete operators need not tell
  // them apart.
  std::free(memory);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
  void* memory = Allocate(size, alignment);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

}  // namespace

AudioThreadScope::AudioThreadScope() {
  ++scopes;
}
AudioThreadScope::~AudioThreadScope() {
  --scopes;
}

HeapUse AudioThreadHeapUse() {
  return {allocations.load(), frees.load()};
}

void ResetAudioThreadHeapUse() {
  allocations = 0;
  frees = 0;
}

}  // namespace engine::testing

using engine::testing::Allocate;
using engine::testing::AllocateOrThrow;
using engine::testing::Free;

// Replacements must be in the global namespace, hence the using declarations above.
void* operator new(std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
  return AllocateOrThrow(size);
}
// The nothrow forms report failure by returning null, so they skip the throwing wrapper.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* memory) noexcept {
  Free(memory);
}
void operator delete[](void* memory) noexcept {
  Free(memory);
}
// The size is ignored, as free does not need it.
void operator delete(void* memory, std::size_t) noexcept {
  Free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  Free(memory);
}
// Called when a constructor throws inside a nothrow new expression.
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  Free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  Free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
  Free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
  Free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  Free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  Free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  Free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  Free(memory);
}
