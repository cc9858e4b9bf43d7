#pragma once
// MainThread: the thread that runs the frames, and a way for other threads to hand work to it.
// The thread is the one that made the latest engine; posted calls run at the start of the next
// frame (before the input phase), in the order they were posted.

#include <functional>

namespace engine {

class MainThread {
 public:
  // Any thread. False before any engine was made.
  static bool IsCurrent();
  // Any thread. A call that throws is logged as an exception; the others still run.
  static void Post(std::function<void()> call);

 private:
  friend class Engine;
  static void MarkCurrent();
  static void RunPosted();
};

}  // namespace engine
