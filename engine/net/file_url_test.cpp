/*
 * Checks the encoded address both as text and by use: first against exact expected strings, then
 * by fetching a real file through WebRequest.
 */
#include "engine/net/file_url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/net/testing/loopback_server.h"
#include "engine/net/web_request.h"
#include "engine/storage/testing/temp_folder.h"

namespace engine {
namespace {

TEST(FileUrlTest, EncodesEverythingButTheSlashes) {
  struct Case {
    std::string path;
    std::string address;
  };
  // Encoding works on UTF-8 bytes: "З" is the two bytes d0 97 and becomes %d0%97. The comparison
  // is exact, so the lower-case hex digits count too.
  const std::vector<Case> cases = {
      {"/home/ann/Record_1.wav", "file:///home/ann/Record_1.wav"},
      {"/home/ann/my songs/take 2.wav", "file:///home/ann/my%20songs/take%202.wav"},
      {"/data/#1/100%.wav", "file:///data/%231/100%25.wav"},
      {"/data/Запись.wav", "file:///data/%d0%97%d0%b0%d0%bf%d0%b8%d1%81%d1%8c.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileUrl(c.path), c.address);
  }
}

// The address is one the network layer reads back as the same file.
TEST(FileUrlTest, AnAwkwardFolderNameStillReads) {
  // Must exist before the request is sent: its ticks run the completion that the network thread
  // posts.
  Engine engine;
  testing::TempFolder folder;
  const auto file = folder.Write("my #1 100% take/Record 1.wav", "RIFF");
  auto request = WebRequest::GetLocalFile(FileUrl(file));
  request->Send();
  ASSERT_TRUE(testing::TickUntilDone(engine, *request));
  EXPECT_EQ(request->result(), WebRequest::Result::Success) << request->error();
  EXPECT_EQ(request->text(), "RIFF");
}

}  // namespace
}  // namespace engine
