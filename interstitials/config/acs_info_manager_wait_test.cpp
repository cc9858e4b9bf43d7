// The reader's waits: for the remote configuration client, and for a built-in document that is
// only reachable at an address.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/net/file_url.h"
#include "engine/net/testing/loopback_server.h"
#include "engine/storage/data_folders.h"
#include "interstitials/config/acs_info_manager.h"
#include "interstitials/config/testing/reader_fixture.h"
#include "startup/gcc_configs_handler.h"
#include "startup/ril_parse_json_config.h"
#include "startup/testing/config_folder.h"

namespace pianino {
namespace {

using engine::LogType;
using engine::testing::TickUntil;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The slots name version 1 before version 0, so the expected lists show slot order and not the
// order of the versions. There are no start interstitials.
const std::string kDocument =
    R"({"kelvo_behaviour": {"version": "1", "config": {"debug_mode": {}}},
        "offers": {"version": "v5", "config": {"Cycles": [["a"], ["b", "c"]],
                   "InterstitialOnSessions": [{"Cycles": 1}, {"Cycles": 0}]}}})";

class ReaderWaitTest : public testing::ReaderFixture {
 protected:
  ReaderWaitTest() { Wake(); }
};

TEST_F(ReaderWaitTest, BeforeTheRemoteConfigurationIsReadyTheListsAreEmptyAndTheReadingWaits) {
  pianino::testing::ConfigFolder folder;
  nlohmann::json appConfig = pianino::testing::ValidAppConfig();
  appConfig["acs"]["main_acs_domain"] = engine::testing::kUnreachableServer;
  folder.WriteAppConfig(appConfig.dump());
  folder.WriteDefaultConfig(kDocument);

  // Both getters reach GccParse, where waitingForRemote_ lets a single registration through, hence
  // the one reading counted below.
  EXPECT_THAT(Cycles(), IsEmpty());
  EXPECT_THAT(Starts(), IsEmpty());
  EXPECT_FALSE(AcsInfoManager::IsInitialized());
  EXPECT_EQ(reader->readings, 0);

  // The client fails to reach its server and falls back to the local document.
  engine::SceneObject::Create("RilConfigsParser")->AddComponent<RilParseJsonConfig>();
  engine::SceneObject::Create("GameControlCenter")->AddComponent<GCCconfigsHandler>();
  ASSERT_TRUE(TickUntil(engine, [] { return GCCconfigsHandler::isInit(); }));

  // Checked without further frames: by the time the client is seen to be ready, its callback must
  // already have read the section.
  EXPECT_TRUE(AcsInfoManager::IsInitialized());
  EXPECT_EQ(reader->readings, 1) << "two requests before readiness, one reading";
  EXPECT_EQ(AcsInfoManager::OffersVersion(), "v5");
  EXPECT_THAT(Cycles(), ElementsAre("1: b c", "0: a"));
  EXPECT_EQ(reader->readings, 1) << "read once per process";
}

// Where the built-in folder is reached through an address: a local file's, or a server's.
struct AddressCase {
  std::string name;
  bool overHttp;
  // The text also serves as the expected stored text, since a fetched document is stored
  // unchanged.
  std::optional<std::string> served;  // none: nothing there
};

void PrintTo(const AddressCase& c, std::ostream* os) {
  *os << c.name;
}

class BuiltInAddressTest : public ReaderWaitTest,
                           public ::testing::WithParamInterface<AddressCase> {};

TEST_P(BuiltInAddressTest, IsFetchedWithoutHoldingTheFrameAndStoredOnlyWhenItCame) {
  const AddressCase& c = GetParam();
  const std::string file(AcsInfoManager::DEFAULT_STORAGE_CONFIG_FILE);
  engine::testing::TempFolder builtIn;
  engine::testing::LoopbackServer server;
  if (c.overHttp) {
    // Without this route the server still runs and answers that nothing was found, so the case
    // covers a failed reply and not a refused connection.
    if (c.served) {
      server.server().Get("/data/" + file, [&c](const httplib::Request&, httplib::Response& r) {
        r.set_content(*c.served, "application/json");
      });
    }
    server.Start();
    // LocalConfigLocation appends the file name to this, which gives the route registered above;
    // the "://" in it is what selects the web request.
    engine::DataFolders::SetReadOnly(server.url("/data"));
  } else {
    if (c.served) builtIn.Write(file, *c.served);
    // Also an address, so a local file takes the routine's path and not the direct read of
    // GetLocalConfig.
    engine::DataFolders::SetReadOnly(engine::FileUrl(builtIn.path()));
  }
  StoreDocument("kept");
  reader->local = true;

  // No frame runs between these two requests, so the fetch cannot finish in between;
  // fetchingLocal_ turns the second one away.
  EXPECT_THAT(Cycles(), IsEmpty()) << "the request has only been sent";
  EXPECT_THAT(Cycles(), IsEmpty()) << "and is not sent twice";
  // Success shows in the read mark and failure only in the log. Waiting for the mark alone would
  // not end in the cases where nothing is served.
  const bool settled = TickUntil(engine, [this] {
    return AcsInfoManager::IsInitialized() || !capture.Messages(LogType::Error).empty();
  });
  ASSERT_TRUE(settled);

  if (c.served) {
    EXPECT_TRUE(AcsInfoManager::IsInitialized());
    EXPECT_EQ(Stored(), *c.served);
    // The section has been read by now, so this request uses the filled lists and starts no second
    // fetch.
    EXPECT_THAT(Cycles(), ElementsAre("1: b c", "0: a"));
    EXPECT_EQ(reader->readings, 1);
    EXPECT_THAT(capture.Messages(LogType::Error), IsEmpty());
  } else {
    // A failed fetch returns before storing or reading, which keeps the old text and leaves the
    // section open for another try.
    EXPECT_FALSE(AcsInfoManager::IsInitialized());
    EXPECT_EQ(Stored(), "kept");
    EXPECT_EQ(reader->readings, 0);
    EXPECT_THAT(capture.Messages(LogType::Error), ElementsAre(HasSubstr("cannot be fetched")));
  }
}

INSTANTIATE_TEST_SUITE_P(Addresses, BuiltInAddressTest,
                         ::testing::Values(AddressCase{"LocalFile", false, kDocument},
                                           AddressCase{"MissingLocalFile", false, std::nullopt},
                                           AddressCase{"Loopback", true, kDocument},
                                           AddressCase{"NotOnTheServer", true, std::nullopt}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pianino
