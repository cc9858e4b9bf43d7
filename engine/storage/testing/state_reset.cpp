// Storage's process-wide state as a fresh process holds it (testing/state_reset.h): no settings
// store open, so that the next use opens an empty one in memory.
#include "testing/state_reset.h"
#include "engine/storage/settings_store.h"

namespace {
const bool registered = pianino::testing::ResetBeforeEveryCase(&engine::SettingsStore::Close);
}  // namespace
