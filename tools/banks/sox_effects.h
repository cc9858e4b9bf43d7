#pragma once
// Running audio through a chain of SoX effects in process, as the sox command line would.

#include <string>
#include <vector>

#include "tools/banks/stereo_audio.h"

namespace banks {

// One effect as sox names it, with its command-line arguments: {"echo", {"0.8", "0.9", "250"}}.
struct SoxEffect {
  std::string name;
  std::vector<std::string> arguments;
};

// The processed audio, its tail included. Any thread. Throws std::runtime_error naming the
// effect when SoX does not know it, rejects its arguments, or clips inside the chain.
StereoAudio ApplySoxEffects(const StereoAudio& audio, const std::vector<SoxEffect>& effects);

}  // namespace banks
