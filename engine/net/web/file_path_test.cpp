/*
 * Checks that PathOfFileUrl undoes FileUrl's escaping exactly and gives no path for other
 * addresses or broken escapes.
 */
#include "engine/net/web/file_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/net/file_url.h"

namespace engine {
namespace {

TEST(PathOfFileUrlTest, ReadsBackTheAddressFileUrlMade) {
  for (const std::string path : {"/home/ann/Record_1.wav", "/home/ann/my songs/take 2.wav",
                                 "/data/#1/100%.wav", "/data/Запись.wav", "/tmp/a?b=c&d"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(PathOfFileUrl(FileUrl(path)), path);
  }
}

TEST(PathOfFileUrlTest, TakesEitherCaseOfHexadecimal) {
  EXPECT_EQ(PathOfFileUrl("file:///a%2Fb%2fc"), "/a/b/c");
}

TEST(PathOfFileUrlTest, RefusesWhatIsNoFileAddress) {
  struct Case {
    std::string url;
  };
  // The last three break the escape in different ways: one digit after the '%', two characters
  // that are not hexadecimal, and nothing at all.
  const std::vector<Case> cases = {
      {"/echo/ok"}, {"http://127.0.0.1/file"}, {"file:///a%2"}, {"file:///a%zz"}, {"file:///a%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(PathOfFileUrl(c.url), std::nullopt);
  }
}

}  // namespace
}  // namespace engine
