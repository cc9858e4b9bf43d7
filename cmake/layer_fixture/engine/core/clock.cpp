#include "engine/core/clock.h"
#include "engine/core/internal/ticks.h"
  #  include "engine/ui/text.h"  // a later engine folder
