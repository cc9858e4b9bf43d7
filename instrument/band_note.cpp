/*
 * Plays a slot, waits its length in game time and ends it if the keyboard still exists.
 */
#include "instrument/band_note.h"

namespace pianino {

engine::Routine SoundBandNote(engine::Ref<CoreAudio> keyboard, int slot, float seconds) {
  if (!keyboard || keyboard->PlaySlot(slot, {}) == nullptr) co_return;
  co_await engine::WaitGameSeconds{seconds};
  if (keyboard) keyboard->EndSlot(slot);
}

}  // namespace pianino
