#pragma once
// MainThread: the thread that runs the frames, and the hand-over of work to it from any other.
// The main thread is the one that made the latest engine. Posted work runs at the start of the
// next frame (before the input phase), in the order it was posted; work posted while the posted
// work runs waits for the frame after. A front end whose loop sleeps until input arrives sets a
// wake-up, so that posted work does not wait for the sleep to end.
//
// The queue belongs to the process, not to an engine: whichever engine ticks next runs it.

#include <functional>

namespace engine {

class MainThread {
 public:
  // Any thread. False before any engine was made.
  static bool IsCurrent();
  // Any thread. A failure inside `work` is logged as an exception and the rest still runs.
  static void Post(std::function<void()> work);

  // Any thread. Called after each Post, from the posting thread; null sets none.
  using WakeUp = void (*)();
  static void SetWakeUp(WakeUp wakeUp);

 private:
  friend class Engine;
  static void MarkCurrent();
  // Main thread (the engine's frame): runs everything posted before the call.
  static void RunPosted();
};

}  // namespace engine
