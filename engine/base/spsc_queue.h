#pragma once
// The lock-free single-producer, single-consumer queue between the main and the audio thread:
// neither side ever waits or locks, and only the producer's enqueue may allocate.
//
// readerwriterqueue orders its slots with standalone fences, which ThreadSanitizer does not
// follow. The library annotates them for the sanitizer only where __has_feature exists (clang);
// under GCC's -fsanitize=thread we give it the same annotations, so reports stay about our code.

#if defined(__SANITIZE_THREAD__) && !defined(AE_TSAN_ANNOTATE_RELEASE)
extern "C" void AnnotateHappensBefore(const char* file, int line, void* address);
extern "C" void AnnotateHappensAfter(const char* file, int line, void* address);
namespace engine::internal {
inline int queue_fence_sync;  // the one address the annotations synchronise on
}  // namespace engine::internal
#define AE_TSAN_ANNOTATE_RELEASE() \
  AnnotateHappensBefore(__FILE__, __LINE__, &::engine::internal::queue_fence_sync)
#define AE_TSAN_ANNOTATE_ACQUIRE() \
  AnnotateHappensAfter(__FILE__, __LINE__, &::engine::internal::queue_fence_sync)
#endif

#include <readerwriterqueue/readerwriterqueue.h>

namespace engine {

template <typename T>
using SpscQueue = moodycamel::ReaderWriterQueue<T>;

}  // namespace engine
