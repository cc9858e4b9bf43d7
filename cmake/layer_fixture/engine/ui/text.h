#include "engine/core/clock.h"
