#pragma once
// AudioDevice: where mixed blocks go. A device decides on which thread, and how often, the
// mixer renders: SDL's audio thread, a paced thread of its own (the null device), or the caller
// of Render (the offline device).

#include <string>
#include <vector>

#include "engine/audio/mixer.h"

namespace engine {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual const char* name() const = 0;
  virtual int sampleRate() const = 0;    // frames per second the mixer must produce
  virtual int bufferFrames() const = 0;  // frames per block the device asks for

  // Main thread. Start begins rendering `mixer` (which must outlive Stop); once Stop returns,
  // Render is not running and will not be called again.
  virtual void Start(Mixer& mixer) = 0;
  virtual void Stop() = 0;

  // Blocks that came later than the device needed them; any thread.
  virtual long underruns() const { return 0; }
  // The output went away (unplugged, its sound server stopped) and renders no more; main thread.
  virtual bool lost() const { return false; }
  // The output it plays on, by its driver's name for it; "" for the system's default.
  virtual std::string output() const { return ""; }
  // The outputs its driver lists now, by name; main thread.
  virtual std::vector<std::string> outputs() const { return {}; }
};

}  // namespace engine
