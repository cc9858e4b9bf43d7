#include "engine/core/main_thread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/log.h"

namespace engine {

namespace {

std::atomic<std::thread::id> main_thread;

struct Posted {
  std::mutex mutex;
  std::vector<std::function<void()>> calls;
};

Posted& posted() {
  static Posted queue;
  return queue;
}

}  // namespace

bool MainThread::IsCurrent() {
  return main_thread.load() == std::this_thread::get_id();
}

void MainThread::Post(std::function<void()> call) {
  Posted& queue = posted();
  std::lock_guard lock(queue.mutex);
  queue.calls.push_back(std::move(call));
}

void MainThread::MarkCurrent() {
  main_thread.store(std::this_thread::get_id());
}

void MainThread::RunPosted() {
  std::vector<std::function<void()>> due;
  {
    Posted& queue = posted();
    std::lock_guard lock(queue.mutex);
    due.swap(queue.calls);
  }
  for (auto& call : due) {
    try {
      call();
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

}  // namespace engine
