#pragma once
// The loopback helpers under the names that the tests of startup and later folders use.

#include "engine/net/testing/loopback_server.h"

namespace pianino::testing {

using engine::testing::kUnreachableServer;
using engine::testing::TickUntil;

}  // namespace pianino::testing
