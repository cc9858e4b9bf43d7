#include "services/date_time_utc_request_manager.h"

#include <stdexcept>

#include "engine/core/time.h"
#include "engine/net/web_request.h"
#include "engine/platform/log.h"
#include "pianino/services_settings.h"
#include "services/extension_await.h"

namespace pianino {

namespace {

constexpr std::string_view kLogPrefix = "[Webrequest] ";

void ReportOutcome(const engine::WebRequest& request,
                   const DateTimeUTCRequestManager::Handler& handler) {
  const std::string prefix(kLogPrefix);
  // These two statuses are told apart by number before the request's own error, which an
  // answer of 400 or above also carries.
  const long status = request.responseCode();
  if (status == 400 || status == 502) {
    engine::Log::Info(prefix + "error " + request.text());
    return;
  }
  if (request.result() != engine::WebRequest::Result::Success) {
    engine::Log::Info(prefix + "error on url=" + request.url() + "; error=" + request.error());
    return;
  }
  engine::Log::Info(prefix + "successful=" + request.text());
  handler(request.text());
}

}  // namespace

// The system clock may tick finer than a millisecond, and chrono does not convert to a coarser
// unit implicitly, hence the floor.
DateTimeUTCRequestManager::DateTimeUTCRequestManager()
    : URL(build::kWorldClockUrl),
      currentDateTime_(
          std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now())) {}

DateTimeUTCRequestManager::DateTime DateTimeUTCRequestManager::CurrentDateTime() {
  if (!instance_) {
    engine::Log::Error(kNoInstanceError);
    throw std::logic_error("DateTimeUTCRequestManager::CurrentDateTime without a component");
  }
  return instance_->currentDateTime_;
}

std::string DateTimeUTCRequestManager::SetRequestParametres(const std::string& tempURL,
                                                            const std::string& key,
                                                            const std::string& value) {
  // "/now" gets '?', while "/now?zone=est" already has a query and gets '&'. Key and value are
  // appended exactly as given.
  const char separator = tempURL.find('?') == std::string::npos ? '?' : '&';
  return tempURL + separator + key + "=" + value;
}

void DateTimeUTCRequestManager::OnWake() {
  // The first component wins, and a later one removes its whole object before it can replace
  // instance_ or be kept across scenes. Once the first is destroyed the reference tests as empty,
  // so a new component can take its place.
  if (instance_) {
    engine::Object::Destroy(&sceneObject());
    return;
  }
  instance_ = this;
  engine::Object::KeepAcrossScenes(&sceneObject());
}

void DateTimeUTCRequestManager::Start() {
  Request("", {}, [this](const std::string& body) { GetServerTime(body); });
}

void DateTimeUTCRequestManager::Request(std::string suffix, Headers headers, Handler handler) {
  if (requestThroughAsync) {
    StartRoutine(AwaitableRequest(std::move(suffix), std::move(handler)));
  } else {
    StartRoutine(FrameDrivenRequest(std::move(suffix), std::move(headers), std::move(handler)));
  }
}

// What throws while the request is built or sent ends the routine, and the engine logs it as an
// exception.
engine::Routine DateTimeUTCRequestManager::FrameDrivenRequest(std::string suffix, Headers headers,
                                                              Handler handler) {
  co_await engine::NextFrame{};
  std::string address = URL + suffix;
  for (const auto& [key, value] : headers) address = SetRequestParametres(address, key, value);
  const auto request = engine::WebRequest::Get(address);
  request->Send();
  co_await engine::WaitUntil{[&request] { return request->isDone(); }};
  ReportOutcome(*request, handler);
}

// The parameters are taken by value so that the coroutine's frame owns them; a reference could
// dangle once the caller returns at the first suspension.
engine::Routine DateTimeUTCRequestManager::AwaitableRequest(std::string suffix, Handler handler) {
  const auto request = engine::WebRequest::Get(URL + suffix);
  request->Send();
  co_await ExtensionAwait::GetAwaiter(request);
  ReportOutcome(*request, handler);
}

void DateTimeUTCRequestManager::GetServerTime(const std::string& body) {
  if (body.empty()) return;
  const std::optional<ServerTime> answer = ServerTime::FromJson(body);
  if (!answer) {
    engine::Log::Error("DateTimeUTCRequestManager: the answer is not a JSON object: " + body);
    return;
  }
  const std::optional<DateTime> time = internal::ParseDateTimeWithOffset(answer->currentDateTime);
  if (!time) {
    engine::Log::Error(
        "DateTimeUTCRequestManager: currentDateTime is not a date and time with a UTC offset: \"" +
        answer->currentDateTime + "\"");
    return;
  }
  // Reached only when both the JSON and the date were readable, so a bad answer changes nothing.
  // The event comes last, so its listeners already see the new time, flag and load moment.
  serverTime_ = *answer;
  currentDateTime_ = *time;
  IsLoadedConfig_ = true;
  ConfigLoadTimeSinceStartup_ = engine::Time::realTime();
  onSendDate.Invoke(*time);
}

}  // namespace pianino
