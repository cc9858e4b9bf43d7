#include "engine/ui/text.h"
#include "app/main.h"
#include "engine/core/internal/ticks.h"
#include <vector>
