// The services' class-wide state as a fresh process holds it (testing/state_reset.h).
#include "testing/state_reset.h"
#include "services/date_time_utc_request_manager.h"
#include "services/ril_logger_console.h"

namespace pianino {

struct ServicesStateReset {
  static void Reset() {
    RilLoggerConsole::ClearLogs();
    RilLoggerConsole::Instance = nullptr;
    RilLoggerConsole::rilLoggerEnable = false;
    RilLoggerConsole::SetAccessCode({});
    DateTimeUTCRequestManager::onSendDate.Clear();
    DateTimeUTCRequestManager::instance_ = nullptr;
    DateTimeUTCRequestManager::IsLoadedConfig_ = false;
    DateTimeUTCRequestManager::ConfigLoadTimeSinceStartup_ = 0.0f;
  }
};

namespace {
const bool registered = testing::ResetBeforeEveryCase(&ServicesStateReset::Reset);
}  // namespace

}  // namespace pianino
