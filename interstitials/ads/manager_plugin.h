#pragma once
// Makes the ad manager a plugin of the host: the host then attaches it to the object of its key.
// Call once at start, before the first scene loads.

namespace pianino::RilManager {

void RegisterManagerPlugin();

}  // namespace pianino::RilManager
