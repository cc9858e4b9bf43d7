/*
 * Opens the FFmpeg libraries for real, with the default sonames and with altered ones, and checks
 * that the functions are found or that the error tells the user what to do.
 */
#include "engine/video/internal/av_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::internal {
namespace {

using ::testing::HasSubstr;

TEST(AvLibraryTest, TheLibrariesTheProgramWasBuiltAgainstOpenWithEveryFunction) {
  Result<AvLibrary> opened = OpenAvLibraries();
  ASSERT_TRUE(opened) << opened.error().message;
#define PIANINO_AV_EXPECT_FOUND(lib, function) EXPECT_NE(opened->function, nullptr) << #function;
  PIANINO_AV_FUNCTIONS(PIANINO_AV_EXPECT_FOUND)
#undef PIANINO_AV_EXPECT_FOUND
}

// What a machine without one of them is told: which file, and that videos need it.
TEST(AvLibraryTest, AMissingLibraryIsNamedWithWhatToInstall) {
  struct Case {
    const char* label;
    AvSonames names;
  };
  // One soname is altered per case and the rest keep their defaults, so the swscale case gets past
  // avutil, avcodec and avformat before it fails. Those three must be installed for it to pass.
  AvSonames noCodecs, noScaler;
  noCodecs.avcodec = "libavcodec.so.1";
  noScaler.swscale = "libswscale.so.1";
  for (const Case& c : {Case{"libavcodec.so.1", noCodecs}, Case{"libswscale.so.1", noScaler}}) {
    SCOPED_TRACE(c.label);
    Result<AvLibrary> opened = OpenAvLibraries(c.names);
    ASSERT_FALSE(opened);
    EXPECT_THAT(opened.error().message, HasSubstr(c.label));
    EXPECT_THAT(opened.error().message, HasSubstr("FFmpeg's libraries are needed to play videos"));
    EXPECT_THAT(opened.error().message, HasSubstr("install the libavformat"));
  }
}

}  // namespace
}  // namespace engine::internal
