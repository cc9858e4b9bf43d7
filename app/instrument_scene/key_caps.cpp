/*
 * Asks ComputerKeys for the cap of each piano key in turn, so index and key number agree.
 */
#include "app/instrument_scene/key_caps.h"

#include "instrument/computer_keys.h"

namespace pianino {

std::array<std::string, CoreAudio::kKeyCount> KeyCaps() {
  std::array<std::string, CoreAudio::kKeyCount> caps;
  for (int piano = 0; piano < CoreAudio::kKeyCount; ++piano)
    caps[piano] = ComputerKeys::CapOf(piano);
  return caps;
}

}  // namespace pianino
