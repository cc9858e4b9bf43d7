#pragma once
// ParallelFor: spreads independent jobs over the CPUs this process may run on.

#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace banks {

// CPUs in this process's affinity mask: under `taskset -c 0,1` that is 2, where
// std::thread::hardware_concurrency() would say every core of the machine.
unsigned UsableCpuCount();

// Calls job(index) for every index in [0, count). makeJob() runs once on each thread and returns
// that thread's job, so a thread can own what must not be shared (a synthesizer). After all
// threads have ended, the first exception any of them threw is rethrown.
template <typename MakeJob>
void ParallelFor(std::size_t count, MakeJob makeJob) {
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  auto run = [&] {
    try {
      auto job = makeJob();
      for (std::size_t index = next++; index < count; index = next++) job(index);
    } catch (...) {
      std::lock_guard lock(failureMutex);
      if (!failure) failure = std::current_exception();
      next = count;
    }
  };
  std::vector<std::jthread> threads;
  for (unsigned i = 0; i < UsableCpuCount(); ++i) threads.emplace_back(run);
  threads.clear();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace banks
