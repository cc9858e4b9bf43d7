#pragma once
// AtomicSharedPtr<T>: a shared_ptr read and replaced from any thread, std::atomic<shared_ptr>
// where the library has it; the web build's libc++ 13 has not, and takes a mutex instead.

#include <atomic>
#include <memory>
#include <mutex>

namespace engine {

#if defined(__cpp_lib_atomic_shared_ptr)
template <typename T>
class AtomicSharedPtr {
 public:
  explicit AtomicSharedPtr(std::shared_ptr<T> value) : value_(std::move(value)) {}
  std::shared_ptr<T> load() const { return value_.load(); }
  void store(std::shared_ptr<T> value) { value_.store(std::move(value)); }

 private:
  std::atomic<std::shared_ptr<T>> value_;
};
#else
template <typename T>
class AtomicSharedPtr {
 public:
  explicit AtomicSharedPtr(std::shared_ptr<T> value) : value_(std::move(value)) {}
  std::shared_ptr<T> load() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void store(std::shared_ptr<T> value) {
    std::lock_guard lock(mutex_);
    value_.swap(value);
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<T> value_;
};
#endif

}  // namespace engine
