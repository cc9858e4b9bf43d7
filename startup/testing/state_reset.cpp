// Start-up's class-wide state as a fresh process holds it (testing/state_reset.h).
#include "testing/state_reset.h"
#include "engine/base/testing/reseed.h"
#include "startup/gcc_configs_handler.h"
#include "startup/gcc_static_data.h"
#include "startup/oru_resources_manager.h"
#include "startup/plugin_factories.h"
#include "startup/ril_app_params_inside.h"
#include "startup/ril_parse_json_config.h"

namespace pianino {

// RilParseJsonConfig names this struct as a friend, which lets Register reach that class's private
// statics; rename the two together.
struct StartupStateReset {
  static void Register() {
    using Host = OruResourcesManager;
    using Client = GCCconfigsHandler;
    using Reader = RilParseJsonConfig;
    testing::KeepInitialValues(GCCStaticData::update_version_, Host::Instance_, Host::isLoading_,
                               Host::isLoadScript_, Host::isInit_);
    testing::KeepInitialValues(Client::Instance_, Client::isInit_, Client::jsonNode_,
                               Client::postRequestResult_, Client::balancer_config_,
                               Client::default_storage_config_load_,
                               Client::default_storage_config_, Client::mod_, Client::uid_);
    // With isInit_ left true by an earlier case, isParseEnd would run a callback at once, before
    // the new case's configuration was read.
    testing::KeepInitialValues(Reader::Instance_, Reader::DebugMode_, Reader::isInit_,
                               RilAppParamsInside::fields_, PluginFactories::factories());
    // Callbacks left by an earlier case may capture objects that died with its fixture, so the
    // events are emptied. Registered last, this runs after the values above are restored.
    testing::ResetBeforeEveryCase([] {
      OruResourcesManager::EndInit().Clear();
      engine::testing::Reseed(GCCconfigsHandler::EndInit());
      GCCconfigsHandler::AnalyticsEvents().Clear();
      RilParseJsonConfig::Init.Clear();
    });
  }
};

namespace {
// Register returns void, so the comma supplies the constant's value.
const bool registered = (StartupStateReset::Register(), true);
}  // namespace

}  // namespace pianino
