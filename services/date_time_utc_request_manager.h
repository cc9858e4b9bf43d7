#pragma once
// DateTimeUTCRequestManager: a trusted current time. Once per start the single, persistent
// component asks the world-clock service (the build's PIANINO_WORLD_CLOCK_URL) for the time,
// converts the answer to UTC and offers it with the moment it arrived; until then it offers the
// device's UTC time taken when the component was made. The time is not advanced: a caller adds
// the real seconds elapsed since ConfigLoadTimeSinceStartup. Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/internal/iso_date_time.h"
#include "services/server_time.h"

namespace pianino {

class DateTimeUTCRequestManager : public engine::Component {
 public:
  using DateTime = internal::UtcMilliseconds;
  using Handler = std::function<void(const std::string& body)>;
  using Headers = std::map<std::string, std::string>;

  static constexpr const char* kNoInstanceError = "ОБъект DateTimeUTCRequestManager не создан";

  // The component's time. Without a component: logs kNoInstanceError and throws
  // std::logic_error, as a missing component is a mistake of the scene.
  static DateTime CurrentDateTime();
  static bool IsLoadedConfig() { return IsLoadedConfig_; }
  // Real seconds since the application started, taken when the answer was applied.
  static float ConfigLoadTimeSinceStartup() { return ConfigLoadTimeSinceStartup_; }
  // Raised with the new UTC time when an answer has been applied.
  static inline engine::Event<DateTime> onSendDate;

  // `tempURL` with "key=value" appended as a query parameter.
  static std::string SetRequestParametres(const std::string& tempURL, const std::string& key,
                                          const std::string& value);

  // The service's address; set in the scene only to point a test elsewhere.
  std::string URL;
  // The awaitable path, else the frame-driven one that also sends `headers` as query parameters.
  bool requestThroughAsync = false;

  DateTimeUTCRequestManager();

  // A GET of URL + `suffix`, logged with "[Webrequest] "; `handler` receives the body of an
  // answer that is neither a failure nor a status of 400 or 502.
  void Request(std::string suffix, Headers headers, Handler handler);
  // Applies an answer's body; an empty one is ignored, and one without a date and time with an
  // offset in currentDateTime is logged as an error and leaves every value as it was.
  void GetServerTime(const std::string& body);

  const std::optional<ServerTime>& serverTime() const { return serverTime_; }

  void OnWake() override;
  void Start() override;

 private:
  engine::Routine FrameDrivenRequest(std::string suffix, Headers headers, Handler handler);
  engine::Routine AwaitableRequest(std::string suffix, Handler handler);

  DateTime currentDateTime_;
  std::optional<ServerTime> serverTime_;

  friend struct ServicesStateReset;
  static inline engine::Ref<DateTimeUTCRequestManager> instance_;
  static inline bool IsLoadedConfig_ = false;
  static inline float ConfigLoadTimeSinceStartup_ = 0.0f;
};

}  // namespace pianino
