#pragma once
// MainThread: the thread that runs the frames, and the hand-over of work to it from any other.
// The main thread is the one that starts the program (or the test binary): it is recorded as the
// static objects are made, before main. Posted work runs at the start of the
// next frame (before the input phase), in the order it was posted; work posted while the posted
// work runs waits for the frame after. A front end whose loop sleeps until input arrives sets a
// wake-up, so that posted work does not wait for the sleep to end.
//
// The queue belongs to the process, not to an engine: whichever engine ticks next runs it.
//
// PIANINO_ASSERT_MAIN_THREAD() at the entry points of the main-thread-only classes ends the
// program, naming the function, when one is called on another thread; it is compiled out where
// NDEBUG is defined (the shipped build), so that it costs nothing there.

#include <functional>

#ifdef NDEBUG
#define PIANINO_ASSERT_MAIN_THREAD() static_cast<void>(0)
#else
#define PIANINO_ASSERT_MAIN_THREAD() ::engine::MainThread::ExpectCurrent(__PRETTY_FUNCTION__)
#endif

namespace engine {

class MainThread {
 public:
  // Any thread.
  static bool IsCurrent();
  // Any thread: returns on the main thread; elsewhere reports `caller` and aborts.
  static void ExpectCurrent(const char* caller);
  // Any thread. A failure inside `work` is logged as an exception and the rest still runs.
  static void Post(std::function<void()> work);

  // Any thread. Called after each Post, from the posting thread; null sets none.
  using WakeUp = void (*)();
  static void SetWakeUp(WakeUp wakeUp);

 private:
  friend class Engine;
  // Main thread (the engine's frame): runs everything posted before the call.
  static void RunPosted();
};

}  // namespace engine
