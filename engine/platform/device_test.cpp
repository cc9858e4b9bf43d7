/*
 * Checks the locale parsing against a table of strings, that overrides in the shared state beat
 * the locale, and that the app version comes back as it was set.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DeviceTest, LocaleGivesLanguageAndRegion) {
  struct Case {
    const char* locale;
    const char* language;
    const char* region;
  };
  // Language and region are judged apart: sr is not in the language table, so it gives Unknown,
  // yet RS is still read. C.UTF-8 has no underscore and so no region.
  const Case cases[] = {
      {"ru_RU.UTF-8", "Russian", "RU"},
      {"en_US.UTF-8", "English", "US"},
      {"pt_BR", "Portuguese", "BR"},
      {"zh_CN.UTF-8", "ChineseSimplified", "CN"},
      {"zh_TW.UTF-8", "ChineseTraditional", "TW"},
      {"de", "German", ""},
      {"vi_VN.UTF-8", "Vietnamese", "VN"},
      {"sk_SK", "Slovak", "SK"},
      {"C.UTF-8", "Unknown", ""},
      {"", "Unknown", ""},
      {"sr_RS@latin", "Unknown", "RS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(Device::LanguageOfLocale(c.locale), c.language);
    EXPECT_EQ(Device::RegionOfLocale(c.locale), c.region);
  }
}

TEST(DeviceTest, OverridesWinOverLocale) {
  Device::state().language = "Japanese";
  Device::state().region = "JP";
  EXPECT_EQ(Device::systemLanguage(), "Japanese");
  EXPECT_EQ(Device::regionCode(), "JP");
}

TEST(DeviceTest, VersionIsTheOneTheAppHandedIn) {
  // The state is shared by the whole process, so this holds only if nothing set a version earlier
  // in the run.
  EXPECT_EQ(Device::appVersion(), "");
  Device::state().appVersion = "2.4.1";
  EXPECT_EQ(Device::appVersion(), "2.4.1");
}

}  // namespace
}  // namespace engine
