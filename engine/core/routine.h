#pragma once
// Routines: multi-frame work written as C++20 coroutines owned by a component.
//
//   Routine Component::Parse() {
//     co_await NextFrame{};                    // the next frame
//     co_await WaitGameSeconds{1.0f};           // game time (scaled by Time::gameSpeed)
//     co_await WaitRealSeconds{0.5f};   // real time, also while gameSpeed is 0
//     co_await WaitUntil{[&] { return ready; }};
//     co_await request;                        // anything with `bool isDone() const`
//     co_await Child();                        // another routine, to its end
//   }
//   RoutineHandle handle = StartRoutine(Parse());
//
// StartRoutine runs the body at once up to its first wait. The engine resumes waiting routines
// once per frame, after Update. A routine ends with its owner's object being disabled or
// destroyed; one that throws is logged as an exception and ends. Main thread only.

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>
#include "engine/base/compat/coroutine.h"

namespace engine {

struct NextFrame {};
struct WaitGameSeconds {
  float seconds;  // game time
};
struct WaitRealSeconds {
  float seconds;  // real time
};
struct WaitUntil {
  std::function<bool()> condition;  // polled once a frame
};

template <typename T>
concept AsyncOperation = requires(const T& operation) {
  { operation.isDone() } -> std::convertible_to<bool>;
};

// Names a started routine; a default handle names none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  // What the routine waits for before it is resumed.
  struct FrameWait {
    std::int64_t afterFrame;
  };
  struct GameTimeWait {
    double until;
  };
  struct RealTimeWait {
    double until;
  };
  struct ConditionWait {
    std::function<bool()> ready;
  };
  using Wait = std::variant<std::monostate, FrameWait, GameTimeWait, RealTimeWait, ConditionWait>;

  struct promise_type {
    Wait wait;
    std::exception_ptr failure;
    // A child routine awaited by this one is started on the same owner.
    std::function<RoutineHandle(Routine)> startChild;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    coro::suspend_always await_transform(NextFrame);
    coro::suspend_always await_transform(WaitGameSeconds wait);
    coro::suspend_always await_transform(WaitRealSeconds wait);
    coro::suspend_always await_transform(WaitUntil wait);
    coro::suspend_always await_transform(Routine child);
    template <AsyncOperation Operation>
    coro::suspend_always await_transform(const Operation& operation) {
      return await_transform(WaitUntil{[&operation] { return bool(operation.isDone()); }});
    }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace engine
