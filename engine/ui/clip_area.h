#pragma once
// ClipArea: clips what lies below its object to the object's rectangle, for drawing and for
// pointers alike, as a scrolling list's viewport needs.

#include "engine/core/component.h"

namespace engine {

class ClipArea : public Component {};

}  // namespace engine
