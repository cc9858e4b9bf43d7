#include "engine/core/main_thread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/log.h"

namespace engine {

namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> posted;
  std::atomic<MainThread::WakeUp> wakeUp{nullptr};
  std::atomic<std::thread::id> mainThread;
};

Queue& queue() {
  // Never destroyed: threads that outlive main (the network thread, a plugin's) may still post
  // while static objects are being torn down.
  static Queue* const queue = new Queue;
  return *queue;
}

// Static objects are made on the thread that then runs main.
const bool main_thread_recorded = (queue().mainThread.store(std::this_thread::get_id()), true);

}  // namespace

bool MainThread::IsCurrent() {
  return queue().mainThread.load() == std::this_thread::get_id();
}

void MainThread::ExpectCurrent(const char* caller) {
  if (IsCurrent()) return;
  // Straight to standard error: the log hands other threads' messages to the main thread.
  std::fprintf(stderr, "%s is main thread only, and was called on another thread\n", caller);
  std::abort();
}

void MainThread::Post(std::function<void()> work) {
  {
    std::lock_guard lock(queue().mutex);
    queue().posted.push_back(std::move(work));
  }
  // Called once the lock is gone, so a slow wake-up does not hold up other posters. Loading once
  // keeps a concurrent reset to null from slipping in between test and call.
  if (WakeUp wakeUp = queue().wakeUp.load()) wakeUp();
}

void MainThread::SetWakeUp(WakeUp wakeUp) {
  queue().wakeUp.store(wakeUp);
}

void MainThread::RunPosted() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(queue().mutex);
    // Swapping lets the lock go before the work runs; work that posts would otherwise deadlock on
    // the mutex.
    due.swap(queue().posted);
  }
  for (std::function<void()>& work : due) {
    try {
      work();
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

}  // namespace engine
