#pragma once
// GCCconfigsHandler: the remote configuration client. Once per start it posts the build's mode,
// installation id and provider list to the configuration server named in app_config.json, stores
// the document it gets under the settings key "default_storage_config" and keeps it parsed in
// jsonNode; when the request fails, or answers with something that is not a JSON object, it falls
// back to the stored document, else to the local default_storage_config.json. It becomes ready in
// every case and then tells analytics which configuration versions it uses.
//
// The plugin host puts it on an object named "GameControlCenter". Main thread only.

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/net/web_request.h"

namespace pianino {

class GCCconfigsHandler : public engine::Component {
 public:
  // Settings key of the stored document (`key`).
  static constexpr std::string_view key = "default_storage_config";
  static constexpr std::string_view CONFIG = "config";
  static constexpr std::string_view VERSION = "version";
  // Marks a failed request in balancer_config and default_storage_config_load.
  static constexpr std::string_view ERROR_TEXT = "error";
  // The sections whose versions are reported, in reporting order.
  static constexpr std::array<std::string_view, 3> SECTIONS = {"kelvo_behaviour", "offers",
                                                               "balance"};
  static constexpr int kRequestTimeoutSeconds = 10;

  // Analytics events of the outcome and their parameters.
  static constexpr std::string_view GCC_INITED = "gcc.inited";
  static constexpr std::string_view GCC_ERROR = "gcc.error";
  static constexpr std::string_view TIME_INIT = "time init";
  static constexpr std::string_view VERSION_CONFIG = "version_config";
  static constexpr std::string_view REASON_ERROR = "reason error";

  // Runs `callback` at once when ready (what it throws reaches the caller); otherwise once ready,
  // in registration order, each guarded so that a failure is logged and the others still run.
  static void isInitPlugin(std::function<void()> callback);
  static bool isInit() { return isInit_; }
  static GCCconfigsHandler* Instance() { return Instance_.get(); }
  static engine::Event<>& EndInit();

  // Sent to the server; computed on first use, after app_config.json has been read.
  static const std::string& mod();
  static const std::string& UID();

  // The parsed document; null until ready (or when the chosen text was not JSON).
  static nlohmann::json& jsonNode() { return jsonNode_; }
  static std::string& default_storage_config() { return default_storage_config_; }
  static std::string& default_storage_config_load() { return default_storage_config_load_; }
  static const std::string& postRequestResult() { return postRequestResult_; }
  static const std::string& balancer_config() { return balancer_config_; }

  // The JSON boolean at `path` in jsonNode; false when anything on the way is missing. The
  // plugins read their debug switches with it.
  static bool ReadSwitch(std::initializer_list<std::string_view> path);

  // Typed readings of `provider`/config/`param`; a missing value logs
  // "Не найден "<param>" параметр" and gives the default named beside each.
  static std::string GetParamToString(const std::string& provider,
                                      const std::string& param);  // "error"
  // Reads the stored text afresh rather than jsonNode.
  static int GetParamToInt(const std::string& provider, const std::string& param);    // 0
  static float GetParamFloat(const std::string& provider, const std::string& param);  // 0
  static bool GetParamBool(const std::string& provider, const std::string& param);    // false
  static nlohmann::json GetParamObject(const std::string& provider,
                                       const std::string& param);  // ""
  static nlohmann::json GetParamJSONArray(const std::string& provider,
                                          const std::string& param);  // []
  // Kept for old callers: it only says that it is obsolete.
  static void GCCConfigs();

  using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;
  // Where the outcome events go. The analytics plugin subscribes when the app registers it, so
  // that start-up does not depend on analytics.
  static engine::Event<const std::string&, const AnalyticsParameters&>& AnalyticsEvents();

  void OnWake() override;

 private:
  void Init();
  void LoadPlugin();
  engine::Routine GetConfigs(std::shared_ptr<engine::WebRequest> request);
  static std::string RequestBody();
  static void TakeResponse(const engine::WebRequest& request);
  static void TakeFailure(const std::string& failure);
  static void ApplyConfigs();
  static std::string ChooseDocument();
  static void OnGCCInitedEvent();

  friend struct StartupStateReset;
  static inline engine::Ref<GCCconfigsHandler> Instance_;
  static inline bool isInit_ = false;
  static inline nlohmann::json jsonNode_;
  static inline std::string postRequestResult_;
  static inline std::string balancer_config_;
  static inline std::string default_storage_config_load_;
  static inline std::string default_storage_config_;
  static inline std::optional<std::string> mod_;  // of mod(), once asked
  static inline std::optional<std::string> uid_;  // of UID(), once asked
};

}  // namespace pianino
