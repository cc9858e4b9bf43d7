#pragma once
// An empty folder of the running test's own, under the test's temporary folder.

#include <gtest/gtest.h>

#include <filesystem>

namespace web_data {

inline std::filesystem::path ScratchFolder() {
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / "pianino-web-data" /
      testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() /
      testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace web_data
