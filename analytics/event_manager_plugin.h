#pragma once
// Makes the event manager a plugin of the host: the host then attaches it to the object of its
// key, and the remote configuration client's outcome events go through it. Call once at start,
// before the first scene loads.

namespace pianino::AnalyticsManager {

void RegisterEventManagerPlugin();

}  // namespace pianino::AnalyticsManager
