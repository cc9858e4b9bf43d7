#include "engine/ui/text.h"
#include "app/main.h"
#include <vector>
