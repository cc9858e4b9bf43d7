/*
 * Registers the log console with and without an access code and looks its key up in
 * PluginFactories, whose registrations outlast each call.
 */
#include "app/plugins.h"

#include <gtest/gtest.h>

#include "startup/oru_resources_manager.h"
#include "startup/plugin_factories.h"

namespace pianino {
namespace {

TEST(PluginsTest, TheLogConsoleIsThereOnlyWithAnAccessCode) {
  const std::string key(OruResourcesManager::RIL_LOGGER_CONSOLE_KEY);
  RegisterConsole("abcdefg1@23");
  EXPECT_NE(PluginFactories::Find(key), nullptr);
  // Runs second so that an empty code must remove the factory registered above, not merely skip
  // adding one.
  RegisterConsole("");
  EXPECT_EQ(PluginFactories::Find(key), nullptr);
}

}  // namespace
}  // namespace pianino
