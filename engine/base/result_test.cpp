/*
 * Checks both forms of Result from the outside: which state a construction gives, what ok() and
 * the bool conversion then report, and that category and message come through unchanged.
 */
#include "engine/base/result.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

Result<void> Check(bool fails) {
  if (fails) return Error{Error::Category::Io, "cannot write the file"};
  // Empty braces build the default Result<void>, whose unset optional error means success.
  return {};
}

TEST(ResultTest, AVoidResultIsASuccessOrAnErrorWithItsMessage) {
  const Result<void> done = Check(false);
  EXPECT_TRUE(done.ok());
  EXPECT_TRUE(done);
  const Result<void> failed = Check(true);
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error().category, Error::Category::Io);
  EXPECT_EQ(failed.error().message, "cannot write the file");
}

TEST(ResultTest, AValueOrAnError) {
  const Result<std::string> value = std::string("text");
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, "text");
  const Result<std::string> failed = Error{Error::Category::Format, "not JSON"};
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().message, "not JSON");
}

}  // namespace
}  // namespace engine
