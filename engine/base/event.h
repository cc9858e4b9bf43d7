#pragma once
// Event<Args...>: a multicast list of callbacks.
//
// Adding and removing replace the whole list (copy on write behind an atomic shared pointer),
// and raising walks the snapshot taken when it began, so callbacks may add or remove
// subscriptions (their own included) while the event is being raised, from any thread.
// A callback that throws is reported to the log and the remaining callbacks still run.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/compat/atomic_shared_ptr.h"

namespace engine {

namespace detail {
// Where a callback's failure goes. The log installs its reporter as the program starts; without
// one (a layer tested on its own) the failure is dropped and the other callbacks still run.
using FailureReporter = void (*)(std::exception_ptr) noexcept;
inline std::atomic<FailureReporter> callbackFailureReporter{nullptr};
}  // namespace detail

// Identifies one subscription; 0 is never handed out.
using EventToken = std::uint64_t;

template <typename... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() : entries_(std::make_shared<const Entries>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  EventToken Add(Callback callback) {
    const EventToken token = next_token_.fetch_add(1, std::memory_order_relaxed);
    Replace([&](Entries& entries) { entries.emplace_back(token, std::move(callback)); });
    return token;
  }

  // Removing a token that is not (or no longer) subscribed does nothing.
  void Remove(EventToken token) {
    Replace([&](Entries& entries) {
      std::erase_if(entries, [&](const auto& entry) { return entry.first == token; });
    });
  }

  void Clear() {
    Replace([](Entries& entries) { entries.clear(); });
  }

  std::size_t Count() const { return entries_.load()->size(); }

  // Calls every callback subscribed when the raise began, in subscription order.
  void Invoke(Args... args) const {
    const std::shared_ptr<const Entries> snapshot = entries_.load();
    for (const auto& [token, callback] : *snapshot) {
      try {
        callback(args...);
      } catch (...) {
        if (const auto report = detail::callbackFailureReporter.load()) {
          report(std::current_exception());
        }
      }
    }
  }

 private:
  using Entries = std::vector<std::pair<EventToken, Callback>>;

  // Writers take turns; raising never waits for them.
  template <typename Edit>
  void Replace(Edit edit) {
    std::lock_guard lock(writers_);
    auto changed = std::make_shared<Entries>(*entries_.load());
    edit(*changed);
    entries_.store(std::move(changed));
  }

  AtomicSharedPtr<const Entries> entries_;
  std::mutex writers_;
  std::atomic<EventToken> next_token_{1};
};

}  // namespace engine
