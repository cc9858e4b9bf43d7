/*
 * Runs reachability checks one after another on a thread of its own. Other threads only queue an
 * address or set the periodic check under mutex_; Run picks the work up, Check finds the outcome,
 * and Report sends it to the delegate.
 */
#include "reachability/desktop/reachability_worker.h"

#include <algorithm>

#include "reachability/desktop/desktop_reachability_plugin.h"
#include "reachability/desktop/os_network_state.h"
#include "reachability/reachability_native_methods.h"

namespace pianino::RilNetworkReachability {

namespace {

using Messages = ReachabilityMessages;

}  // namespace

// Run starts at once, so the members it uses must be declared before thread_.
ReachabilityWorker::ReachabilityWorker() : thread_([this] { Run(); }) {}

// The flag is set under the lock so that the worker cannot miss it between testing its condition
// and going to sleep. A page load in progress sees it too and ends early, which keeps the join
// short.
ReachabilityWorker::~ReachabilityWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void ReachabilityWorker::SetDelegate(std::shared_ptr<engine::NativeProxy> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

// No address means a look at the system's own state.
void ReachabilityWorker::CheckNow(std::optional<std::string> url) {
  {
    std::lock_guard lock(mutex_);
    checks_.push_back(std::move(url));
  }
  wake_.notify_one();
}

// Due at once, and an interval of 0 or less becomes 1 second. A second start replaces the first.
void ReachabilityWorker::StartPeriodic(std::string url, int intervalSeconds) {
  {
    std::lock_guard lock(mutex_);
    periodic_ =
        Periodic{std::move(url), std::chrono::seconds(std::max(1, intervalSeconds)), Clock::now()};
  }
  wake_.notify_one();
}

void ReachabilityWorker::StopPeriodic() {
  std::lock_guard lock(mutex_);
  periodic_.reset();
}

void ReachabilityWorker::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    const auto ready = [this] {
      return stopping_ || !checks_.empty() || (periodic_ && periodic_->due <= Clock::now());
    };
    if (periodic_) {
      wake_.wait_until(lock, periodic_->due, ready);
    } else {
      wake_.wait(lock, ready);
    }
    if (stopping_) break;
    std::optional<std::string> url;
    // Requested checks go before a periodic one that is due.
    if (!checks_.empty()) {
      url = std::move(checks_.front());
      checks_.pop_front();
    } else if (periodic_ && periodic_->due <= Clock::now()) {
      url = periodic_->url;
      // Counted from now, not from the missed time, so a slow check is not followed by a burst of
      // overdue ones.
      periodic_->due = Clock::now() + periodic_->interval;
    } else {
      // StopPeriodic does not wake the thread, so a wait may reach its old time with nothing left
      // to do.
      continue;
    }
    // A page load can take seconds, and Send locks mutex_ itself, so the lock cannot be held here.
    lock.unlock();
    Report(Check(url));
    lock.lock();
  }
}

ReachabilityWorker::Outcome ReachabilityWorker::Check(const std::optional<std::string>& url) const {
  if (url) return LoadPage(*url);
  if (OsNetworkReachability() != NetworkReachability::NoConnection) return {true, ""};
  return {false, "The system has no default route"};
}

void ReachabilityWorker::Report(const Outcome& outcome) {
  if (outcome.connected) {
    Send(Messages::CONNECTION_SUCCEEDED, "");
  } else {
    Send(Messages::CONNECTION_NOT_ESTABLISHED, outcome.reason);
  }
  // For outcomes true, true, false the change is sent with the first and the third.
  if (lastConnected_ != outcome.connected) {
    lastConnected_ = outcome.connected;
    Send(Messages::CONNECTION_STATE_CHANGED,
         std::string(outcome.connected ? DesktopReachabilityPlugin::CONNECTED
                                       : DesktopReachabilityPlugin::NOT_CONNECTED));
  }
}

void ReachabilityWorker::Send(std::string_view name, const std::string& data) {
  // A check cut short by the stop reports nothing: the receivers may be going away with it.
  if (stopping_) return;
  std::shared_ptr<engine::NativeProxy> delegate;
  {
    // The delegate is copied under the lock but called outside it, so it stays alive during the
    // call even if it is replaced.
    std::lock_guard lock(mutex_);
    delegate = delegate_;
  }
  if (delegate) delegate->onMessage(std::string(name), data);
}

}  // namespace pianino::RilNetworkReachability
