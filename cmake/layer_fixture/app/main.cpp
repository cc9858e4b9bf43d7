#include "engine/ui/text.h"
#include "engine/core/clock.h"
#include "layout/grid.h"
