#pragma once
// MainThread: the hand-over of work from any thread to the main thread. Work posted from any
// thread runs on the main thread in the input phase of the next frame, in the order it was
// posted; work posted while the posted work runs waits for the frame after. A front end whose
// loop sleeps until input arrives sets a wake-up, so that posted work does not wait for the
// sleep to end.
//
// The queue belongs to the process, not to an engine: whichever engine ticks next runs it.

#include <functional>

namespace engine {

class MainThread {
 public:
  // Any thread. A failure inside `work` is logged as an exception and the rest still runs.
  static void Post(std::function<void()> work);

  // Any thread. Called after each Post, from the posting thread; null sets none.
  using WakeUp = void (*)();
  static void SetWakeUp(WakeUp wakeUp);

  // Main thread (the engine's frame): runs everything posted before the call.
  static void RunPosted();
};

}  // namespace engine
