#pragma once
// The six key pictures of the keyboard, in the order CoreAudio's spritesKey takes them: black
// normal, pressed, lit; white normal, pressed, lit. They look the same whenever they are
// painted, so the process paints them once and every build of the keyboard shares them.

#include <array>
#include <memory>

#include "engine/ui/sprite.h"

namespace pianino {

using KeyPictures = std::array<std::shared_ptr<engine::Sprite>, 6>;

// A fresh set; any thread.
KeyPictures PaintKeyPictures();

// Starts painting the shared set on a worker, so that the first keyboard finds it ready while
// the main thread brings up SDL, the window and the first scene. Only the first call paints.
void PaintKeyPicturesInBackground();

// The shared set: the worker's, waited for if it is still painting, or painted here on first
// use. Main thread.
const KeyPictures& SharedKeyPictures();

}  // namespace pianino
