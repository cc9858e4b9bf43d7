/*
 * Checks locale parsing, the overrides and the core count. The tests write to the one state the
 * whole process shares and do not restore it, so what one sets is still there for those that run
 * later.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(DeviceTest, LocaleGivesLanguageAndRegion) {
  struct Case {
    const char* locale;
    const char* language;
    const char* region;
  };
  // Beyond plain locales, the cases cover a missing region, the two Chinese writings, an empty
  // string, and "sr_RS@latin", whose language is not in the table though its region is still read.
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
  // Holds only while nothing earlier in the process has handed in a version.
  EXPECT_EQ(Device::appVersion(), "");
  Device::state().appVersion = "2.4.1";
  EXPECT_EQ(Device::appVersion(), "2.4.1");
}

// A thread pinned to some of the cores it may use counts those, as a process started with
// taskset would; each case pins a thread of its own, so the test's thread keeps its cores.
TEST(DeviceTest, UsableCoresFollowTheThreadsAffinity) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  ASSERT_EQ(Device::usableCores(), CPU_COUNT(&allowed));
  // Collects the numbers of the allowed cores, which need not start at 0 or be contiguous; pinning
  // to a core outside this set could fail.
  std::vector<int> cores;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) cores.push_back(cpu);
  }
  for (std::size_t pinned = 1; pinned <= std::min<std::size_t>(2, cores.size()); ++pinned) {
    SCOPED_TRACE(pinned);
    // Stays 0 if the pinning fails, so the check below then fails too instead of passing
    // unnoticed. The join makes the thread's write visible before the value is read.
    int counted = 0;
    std::thread([&] {
      cpu_set_t some;
      CPU_ZERO(&some);
      for (std::size_t i = 0; i < pinned; ++i) CPU_SET(cores[i], &some);
      if (sched_setaffinity(0, sizeof some, &some) == 0) counted = Device::usableCores();
    }).join();
    EXPECT_EQ(counted, static_cast<int>(pinned));
  }
}

}  // namespace
}  // namespace engine
