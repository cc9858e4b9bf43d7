#include "startup/gcc_configs_handler.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/json_text.h"
#include "engine/storage/settings_store.h"
#include "startup/gcc_static_data.h"
#include "startup/json_path.h"
#include "startup/plugin_instance.h"
#include "startup/ril_app_params_inside.h"

namespace pianino {

namespace {

using nlohmann::json;

constexpr std::string_view kJsonContentType = "application/json";
// Said in place of a transport error when the server's success answer cannot be the document.
constexpr std::string_view kNotADocument =
    "the configuration server answered with a body that is not a JSON object";

std::string Key() {
  return std::string(GCCconfigsHandler::key);
}

// Far more than any configuration document; the answer is kept in the settings and read at
// every start, so an endless one must not get there.
constexpr std::size_t kMaxDocumentBytes = 1 << 20;

std::string ReadLocalDocument() {
  std::ifstream file(
      engine::DataFolders::readOnly() / pianino::RilAppParamsInside::RIL_DEFAULT_CONFIG_FILE_NAME,
      std::ios::binary);
  std::ostringstream text;
  if (file) text << file.rdbuf();
  return text.str();
}

// provider/config/param in `root`, or null with the fixed message.
const json* FindParam(const json& root, const std::string& provider, const std::string& param) {
  const json* found = pianino::FindPath(root, {provider, GCCconfigsHandler::CONFIG, param});
  if (found == nullptr) engine::Log::Error("Не найден \"" + param + "\" параметр");
  return found;
}

std::string SecondsText(float seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

}  // namespace

engine::Event<>& GCCconfigsHandler::EndInit() {
  static engine::Event<> event;
  // Invoked without a look at its subscribers, so it never starts empty.
  static const engine::EventToken seed = event.Add([] {});
  (void)seed;
  return event;
}

engine::Event<const std::string&, const GCCconfigsHandler::AnalyticsParameters&>&
GCCconfigsHandler::AnalyticsEvents() {
  static engine::Event<const std::string&, const AnalyticsParameters&> event;
  return event;
}

void GCCconfigsHandler::isInitPlugin(std::function<void()> callback) {
  if (isInit_) {
    callback();
    return;
  }
  EndInit().Add([callback = std::move(callback)] {
    try {
      callback();
    } catch (...) {
      engine::Log::Exception(std::current_exception());
    }
  });
}

const std::string& GCCconfigsHandler::mod() {
  if (!mod_) mod_ = GCCStaticData::GetMod();
  return *mod_;
}

const std::string& GCCconfigsHandler::UID() {
  if (!uid_) uid_ = GCCStaticData::GetUniqueID();
  return *uid_;
}

void GCCconfigsHandler::OnWake() {
  InitAfterConfigRead(*this, &GCCconfigsHandler::Init);
}

void GCCconfigsHandler::Init() {
  if (!ClaimPluginInstance(Instance_, *this)) return;
  try {
    LoadPlugin();
  } catch (const std::exception& failure) {
    // Everything waits for this client's readiness: a request that cannot even be made ends as
    // a failed one does, on the stored or local document.
    TakeFailure(failure.what());
    ApplyConfigs();
  }
}

std::string GCCconfigsHandler::RequestBody() {
  // The stored id is outside input: the library escapes it. The provider text is the compact
  // JSON of app_config.json's list, or a word when that file has none.
  const std::string& options = GCCStaticData::options_acs();
  const json configs = ParseBounded(options);
  nlohmann::ordered_json body;
  body["mode"] = mod();
  body["uid"] = UID();
  body["configs"] = configs.is_null() ? json(options) : configs;
  // Text that is not UTF-8 goes out with replacement characters rather than stopping the start.
  return engine::JsonText(body);
}

void GCCconfigsHandler::LoadPlugin() {
  // A document stored by another version of the app must never be used by this one.
  if (GCCStaticData::UpdateVersionApp()) engine::SettingsStore::DeleteKey(Key());
  auto request = engine::WebRequest::Post(
      GCCStaticData::main_acs_domain() + std::string(GCCStaticData::url_acs), RequestBody(),
      std::string(kJsonContentType));
  request->SetTimeout(kRequestTimeoutSeconds);
  request->SetMaxResponseBytes(kMaxDocumentBytes);
  StartRoutine(GetConfigs(std::move(request)));
}

engine::Routine GCCconfigsHandler::GetConfigs(std::shared_ptr<engine::WebRequest> request) {
  request->Send();
  co_await *request;
  TakeResponse(*request);
  ApplyConfigs();
}

void GCCconfigsHandler::TakeResponse(const engine::WebRequest& request) {
  std::string failure;
  if (request.result() != engine::WebRequest::Result::Success) {
    failure = request.error();
  } else if (!ParseBounded(request.text()).is_object()) {
    // Storing it would replace a good document with one that every reader fails on.
    failure = kNotADocument;
  }
  if (!failure.empty()) return TakeFailure(failure);
  engine::Log::Info("<color=green>Request result: Success</color>");
  postRequestResult_ = request.text();
}

void GCCconfigsHandler::TakeFailure(const std::string& failure) {
  engine::Log::Error("Request result: " + failure);
  default_storage_config_load_ = ERROR_TEXT;
}

std::string GCCconfigsHandler::ChooseDocument() {
  if (default_storage_config_load_ != ERROR_TEXT) return postRequestResult_;
  if (engine::SettingsStore::HasKey(Key())) {
    std::string stored = engine::SettingsStore::GetString(Key());
    // Earlier versions stored any answer unchecked.
    if (ParseBounded(stored).is_object()) return stored;
    engine::Log::Warning("The stored configuration document is not a JSON object of at most " +
                         std::to_string(kMaxJsonDepth) +
                         " levels; it is replaced by the local default_storage_config.json");
  }
  return ReadLocalDocument();
}

void GCCconfigsHandler::ApplyConfigs() {
  if (default_storage_config_load_ == ERROR_TEXT) {
    balancer_config_ = ERROR_TEXT;
  } else {
    default_storage_config_load_ = postRequestResult_;
  }
  default_storage_config_ = ChooseDocument();
  jsonNode_ = ParseBounded(default_storage_config_);
  // Every later start reads what is stored; a document that does not parse is never kept.
  if (jsonNode_.is_object()) {
    engine::SettingsStore::SetString(Key(), default_storage_config_);
    engine::SettingsStore::Save();
  } else {
    engine::SettingsStore::DeleteKey(Key());
    engine::Log::Error("The local default_storage_config.json is not a JSON object of at most " +
                       std::to_string(kMaxJsonDepth) + " levels; no document is used");
  }

  isInit_ = true;
  EndInit().Invoke();
  OnGCCInitedEvent();
}

void GCCconfigsHandler::OnGCCInitedEvent() {
  const std::string& providers = GCCStaticData::options_acs();
  for (std::string_view section : SECTIONS) {
    // A name at the very start cannot be a provider of the list, which opens with its bracket.
    const std::size_t at = providers.find(section);
    if (at == std::string::npos || at == 0) continue;
    const std::string timeInit = SecondsText(engine::Time::realTime());
    try {
      std::string version = jsonNode_.at(section).at(VERSION).dump();
      std::erase(version, '"');
      AnalyticsEvents().Invoke(std::string(GCC_INITED), {{std::string(TIME_INIT), timeInit},
                                                         {std::string(VERSION_CONFIG),
                                                          std::string(section) + ": " + version}});
    } catch (const std::exception& failure) {
      AnalyticsEvents().Invoke(
          std::string(GCC_ERROR),
          {{std::string(TIME_INIT), timeInit}, {std::string(REASON_ERROR), failure.what()}});
    }
  }
}

bool GCCconfigsHandler::ReadSwitch(std::initializer_list<std::string_view> path) {
  const json* found = pianino::FindPath(jsonNode_, path);
  return found != nullptr && found->is_boolean() && found->get<bool>();
}

std::string GCCconfigsHandler::GetParamToString(const std::string& provider,
                                                const std::string& param) {
  const json* found = FindParam(jsonNode_, provider, param);
  return found != nullptr ? found->dump() : std::string(ERROR_TEXT);
}

int GCCconfigsHandler::GetParamToInt(const std::string& provider, const std::string& param) {
  const json stored = ParseBounded(engine::SettingsStore::GetString(Key()));
  const json* found = FindParam(stored, provider, param);
  if (found == nullptr || !found->is_number()) return 0;
  // Converting a number outside int is undefined; the nearest int is what a setting means. Every
  // int is exact as a double, and a fraction is cut toward zero as before.
  const double value = found->get<double>();
  const double clamped = std::clamp(value, double(std::numeric_limits<int>::min()),
                                    double(std::numeric_limits<int>::max()));
  if (clamped != value) {
    engine::Log::Warning("The parameter \"" + param + "\" of " + provider + " is " + found->dump() +
                         ", outside the integers; " + std::to_string(static_cast<int>(clamped)) +
                         " is used");
  }
  return static_cast<int>(clamped);
}

float GCCconfigsHandler::GetParamFloat(const std::string& provider, const std::string& param) {
  const json* found = FindParam(jsonNode_, provider, param);
  return found != nullptr && found->is_number() ? found->get<float>() : 0.0f;
}

bool GCCconfigsHandler::GetParamBool(const std::string& provider, const std::string& param) {
  const json* found = FindParam(jsonNode_, provider, param);
  return found != nullptr && found->is_boolean() && found->get<bool>();
}

json GCCconfigsHandler::GetParamObject(const std::string& provider, const std::string& param) {
  const json* found = FindParam(jsonNode_, provider, param);
  return found != nullptr ? *found : json("");
}

json GCCconfigsHandler::GetParamJSONArray(const std::string& provider, const std::string& param) {
  const json* found = FindParam(jsonNode_, provider, param);
  return found != nullptr && found->is_array() ? *found : json::array();
}

void GCCconfigsHandler::GCCConfigs() {
  engine::Log::Error("Метод GCCConfigs устарел, пожалуйста, не используйте его");
}

}  // namespace pianino
