#pragma once
// The six key pictures of the keyboard, painted at start, in the order CoreAudio's spritesKey
// takes them: black normal, pressed, lit; white normal, pressed, lit. Main thread only.

#include <array>
#include <memory>

#include "engine/ui/sprite.h"

namespace pianino {

std::array<std::shared_ptr<engine::Sprite>, 6> PaintKeyPictures();

}  // namespace pianino
