// The services' class-wide state as a fresh process holds it (testing/state_reset.h).
#include "testing/state_reset.h"
#include "services/date_time_utc_request_manager.h"
#include "services/ril_logger_console.h"

namespace pianino {

// Hands plain statics to the test support by reference to their current values, and clears state
// reachable only through functions in a callback.
struct ServicesStateReset {
  static void Register() {
    using Console = RilLoggerConsole;
    using ServerTime = DateTimeUTCRequestManager;
    // ServerTime here is the local alias for the request manager, not the struct of that name.
    testing::KeepInitialValues(Console::Instance, Console::rilLoggerEnable, ServerTime::instance_,
                               ServerTime::IsLoadedConfig_,
                               ServerTime::ConfigLoadTimeSinceStartup_);
    testing::ResetBeforeEveryCase([] {
      RilLoggerConsole::ClearLogs();
      RilLoggerConsole::SetAccessCode({});
      DateTimeUTCRequestManager::onSendDate.Clear();
    });
  }
};

namespace {
// The comma expression turns the void call into an initializer, so registration runs during static
// initialization.
const bool registered = (ServicesStateReset::Register(), true);
}  // namespace

}  // namespace pianino
