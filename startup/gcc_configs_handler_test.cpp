/*
 * Runs the configuration client from start to ready against a loopback server, or against none,
 * and checks the outcome from outside: the settings left behind, the handler's static getters, the
 * captured log, the analytics events and the request bodies. Each test first seeds settings or
 * subscribes, then calls Serve if it wants a server, and calls StartClient last, because
 * StartClient writes the server's address into the app configuration and waits there for
 * readiness. Request bodies come back through a server callback into a list guarded by a mutex.
 */
#include "startup/gcc_configs_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/net/testing/loopback_server.h"
#include "engine/platform/device.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/settings_store.h"
#include "startup/gcc_static_data.h"
#include "startup/ril_parse_json_config.h"
#include "startup/testing/config_folder.h"
#include "startup/testing/tick_until.h"
#include "tools/config-server/config_server.h"

namespace pianino {
namespace {

using engine::LogType;
using engine::SettingsStore;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

// The document is seeded under this key and read back from it, so one entry is both the fallback
// from the last run and the result of this one.
constexpr const char* kKey = "default_storage_config";

// What a server under test answers; none: nothing listens.
struct ServerAnswer {
  // DocumentChoiceTest counts a request as successful only with 200, and even then only if the
  // body is the document chosen.
  int status;
  std::string body;
};

// A client started after a ready configuration reader, against a loopback configuration server
// (or none), waited on until it is ready.
class ClientTest : public ::testing::Test {
 protected:
  // Has to come before StartClient, which copies serverUrl into the configuration; called later,
  // it would leave the client pointed at the unreachable default.
  void Serve(const ServerAnswer& answer) {
    // The answer and the recording callback are installed before Start, so the first request
    // already finds them.
    tools::ConfigServer::Install(server.server(), {.document = answer.body,
                                                   .status = answer.status,
                                                   .onRequest = [this](const std::string& body) {
                                                     // Pairs with the lock in Bodies, so a body being
                                                     // recorded cannot collide with a test reading the
                                                     // list.
                                                     std::lock_guard lock(mutex);
                                                     bodies.push_back(body);
                                                   }});
    server.Start();
    serverUrl = server.url();
  }

  // `appConfig` edits the valid app_config.json before the reader reads it.
  void StartClient(const std::function<void(json&)>& appConfig = [](json&) {}) {
    // Starts from a complete valid configuration, so a test states only the fields it changes.
    json config = pianino::testing::ValidAppConfig();
    // Set before appConfig runs, so a test's own edit has the last word, even on the address.
    config["acs"]["main_acs_domain"] = serverUrl;
    appConfig(config);
    folder.WriteAppConfig(config.dump());
    // The file is already written when the reader is attached, and the reader is attached before
    // the client that depends on it.
    engine::SceneObject::Create("RilConfigsParser")->AddComponent<pianino::RilParseJsonConfig>();
    engine::SceneObject::Create("GameControlCenter")->AddComponent<GCCconfigsHandler>();
    // Ticks the engine until the static readiness flag is set; what the tests check after
    // StartClient relies on this wait.
    ASSERT_TRUE(testing::TickUntil(engine, [] { return GCCconfigsHandler::isInit(); }));
  }

  // Returns a copy made under the lock, so matchers can walk it without holding the mutex.
  std::vector<std::string> Bodies() {
    std::lock_guard lock(mutex);
    return bodies;
  }

  engine::Engine engine;
  pianino::testing::ConfigFolder folder;
  engine::testing::LogCapture capture;
  engine::testing::LoopbackServer server;
  // Stays in force when Serve is not called, which is how the cases without network are made.
  std::string serverUrl = testing::kUnreachableServer;
  std::mutex mutex;
  std::vector<std::string> bodies;
};

// --- Which document is used -----------------------------------------------------------------

const std::string kStoredDocument = R"({"kelvo_behaviour":{"version":"stored","config":{}}})";
// Names a different section than the stored document, so a mix-up of the two shows in every
// comparison.
const std::string kServedDocument = R"({"offers":{"version":"served","config":{}}})";

// One row gives the state before the start (server answer, stored document, version that stored
// it) and the document that must be in use afterwards.
struct DocumentCase {
  std::string name;
  std::optional<ServerAnswer> server;
  std::optional<std::string> storedDocument;
  // Read only when storedDocument is set; rows without a stored document can carry either value.
  bool storedBySameVersion;
  // none: the local default_storage_config.json
  std::optional<std::string> chosen;
  // Looked at only when the request fails; without a value the test checks just the start of the
  // line.
  std::optional<std::string> requestError;  // the error line, when it can be known exactly
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const DocumentCase& c, std::ostream* os) {
  *os << c.name;
}

class DocumentChoiceTest : public ClientTest, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(DocumentChoiceTest, StoresAndParsesTheChosenDocument) {
  const DocumentCase& c = GetParam();
  // Document and version are seeded together, as a previous run would leave them. With the
  // document alone, UpdateVersionApp would find no version key and report a changed version.
  if (c.storedDocument) {
    SettingsStore::SetString(kKey, *c.storedDocument);
    SettingsStore::SetString(std::string(GCCStaticData::VERSION_APP_KEY),
                             c.storedBySameVersion ? engine::Device::appVersion() : "0.0.0-old");
  }
  if (c.server) Serve(*c.server);
  StartClient();

  // The local default is expected as text indented by two spaces, since the stored value is
  // compared character by character and not as parsed JSON.
  const std::string expected = c.chosen.value_or(pianino::testing::ValidDefaultConfig().dump(2));
  EXPECT_EQ(SettingsStore::GetString(kKey), expected);
  EXPECT_EQ(GCCconfigsHandler::default_storage_config(), expected);
  EXPECT_EQ(GCCconfigsHandler::jsonNode(), json::parse(expected));
  // Holds for every row: a start leaves the running version stored, whether the key was absent,
  // old or already equal.
  EXPECT_EQ(SettingsStore::GetString(std::string(GCCStaticData::VERSION_APP_KEY)),
            engine::Device::appVersion());

  // Status 200 alone is not success. SuccessWithHtmlBody answers 200, but its chosen document is
  // the stored one, so it takes the failure branch; SuccessWithJsonArray has no chosen value, and
  // an empty optional never equals the body.
  const bool succeeded = c.server && c.server->status == 200 && c.chosen == c.server->body;
  if (succeeded) {
    EXPECT_THAT(capture.Messages(LogType::Error), IsEmpty());
    // The exact list also shows that nothing else was logged at this level during the start.
    EXPECT_THAT(capture.Messages(LogType::Info),
                ElementsAre("<color=green>Request result: Success</color>"));
    EXPECT_EQ(GCCconfigsHandler::default_storage_config_load(), c.server->body);
  } else {
    // An assertion that stops the test, because the next line indexes the first message.
    ASSERT_THAT(capture.Messages(LogType::Error), SizeIs(1));
    const std::string error = capture.Messages(LogType::Error)[0];
    if (c.requestError) {
      EXPECT_EQ(error, *c.requestError);
    } else {
      EXPECT_THAT(error, StartsWith("Request result: "));
    }
    // A failed request shows in these two getters only; default_storage_config still held a usable
    // fallback above.
    EXPECT_EQ(GCCconfigsHandler::balancer_config(), "error");
    EXPECT_EQ(GCCconfigsHandler::default_storage_config_load(), "error");
  }
}

// Shared by the HTML, array and too deeply nested rows: all three arrive with status 200 and are
// refused for their content.
const std::string kNotADocument =
    "Request result: the configuration server answered with a body that is not a JSON object";

// The rows pair each kind of answer with a stored document or none. ServerError sends a
// well-formed document with status 500, so only the status can be the ground for refusing it.
// SuccessTooLong sends 2 << 20 = 2097152 filler characters, about twice the 1048576 bytes
// accepted. RunAfterUpdateWithoutNetwork differs from SecondRunWithoutNetwork only in the version
// flag, and that alone turns the result from the stored document to the local default.
INSTANTIATE_TEST_SUITE_P(
    , DocumentChoiceTest,
    ::testing::Values(
        DocumentCase{"FirstRunWithoutNetwork", std::nullopt, std::nullopt, true, std::nullopt,
                     std::nullopt},
        DocumentCase{"SecondRunWithoutNetwork", std::nullopt, kStoredDocument, true,
                     kStoredDocument, std::nullopt},
        DocumentCase{"RunAfterUpdateWithoutNetwork", std::nullopt, kStoredDocument, false,
                     std::nullopt, std::nullopt},
        DocumentCase{"ServerError", ServerAnswer{500, kServedDocument}, kStoredDocument, true,
                     kStoredDocument, "Request result: HTTP/1.1 500 Internal Server Error"},
        DocumentCase{"SuccessWithHtmlBody", ServerAnswer{200, "<html>busy</html>"}, kStoredDocument,
                     true, kStoredDocument, kNotADocument},
        DocumentCase{"SuccessWithJsonArray", ServerAnswer{200, "[1, 2]"}, std::nullopt, true,
                     std::nullopt, kNotADocument},
        DocumentCase{"SuccessNestedTooDeep",
                     ServerAnswer{200, R"({"offers":)" + pianino::testing::NestedArrays() + "}"},
                     kStoredDocument, true, kStoredDocument, kNotADocument},
        DocumentCase{"SuccessTooLong",
                     ServerAnswer{200, R"({"offers":")" + std::string(2 << 20, 'x') + "\"}"},
                     kStoredDocument, true, kStoredDocument,
                     "Request result: the answer is longer than the 1048576 bytes "
                     "this request accepts"},
        // Stored unchecked by an earlier version: never used again.
        DocumentCase{"StoredNestedTooDeepWithoutNetwork", std::nullopt,
                     R"({"offers":)" + pianino::testing::NestedArrays() + "}", true, std::nullopt,
                     std::nullopt},
        DocumentCase{"SuccessReplacesStored", ServerAnswer{200, kServedDocument}, kStoredDocument,
                     true, kServedDocument, std::nullopt}),
    [](const auto& info) { return info.param.name; });

// Nothing is seeded, so the id can only have been made during the start.
TEST_F(ClientTest, FirstRunMakesAnInstallationId) {
  StartClient();
  const std::string id = SettingsStore::GetString(std::string(GCCStaticData::UNIQUE_ID_KEY));
  EXPECT_THAT(id, ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-"
                                          "[0-9a-f]{12}"));
  EXPECT_EQ(GCCconfigsHandler::UID(), id);
  // This call reaches GetUniqueID again; a second random id here would mean that the first was not
  // stored.
  EXPECT_EQ(GCCStaticData::GetUniqueID(), id) << "made once, then kept";
}

// --- What is sent ---------------------------------------------------------------------------

struct BodyCase {
  // The build type goes into app_config.json and the mode is what must be sent. The match is
  // exact: "release" gives "live", while "Release" gives "test".
  std::string name;
  std::string buildType;
  std::string mode;
  // Well formed, so GetUniqueID keeps the seeded id and the body can be predicted in full.
  std::string uid = "0f8fad5b-d9cb-469f-a165-70867728950e";
};

void PrintTo(const BodyCase& c, std::ostream* os) {
  *os << c.name;
}

class RequestBodyTest : public ClientTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(RequestBodyTest, SendsModeIdAndProvidersAsOneJsonObject) {
  // Seeded before the start; otherwise a random id would be made and the expected text could not
  // be known.
  SettingsStore::SetString(std::string(GCCStaticData::UNIQUE_ID_KEY), GetParam().uid);
  Serve({200, kServedDocument});
  StartClient([](json& config) { config["build_params"]["build_type"] = GetParam().buildType; });

  // The body is compared as text, so key order matters. ordered_json keeps mode, uid, configs as
  // written, where plain json would sort configs first.
  const nlohmann::ordered_json expected = {
      {"mode", GetParam().mode},
      {"uid", GetParam().uid},
      {"configs", json::parse(R"([{"provider":"kelvo_behaviour"},{"provider":"offers"}])")}};
  // A single expected element also proves that the start sent exactly one request.
  EXPECT_THAT(Bodies(), ElementsAre(expected.dump()));
}

INSTANTIATE_TEST_SUITE_P(, RequestBodyTest,
                         ::testing::Values(BodyCase{"Release", "release", "live"},
                                           BodyCase{"CapitalisedRelease", "Release", "test"},
                                           BodyCase{"Debug", "debug", "test"}),
                         [](const auto& info) { return info.param.name; });

// A stored id is outside input: whatever is there, the start completes and a new UUID goes out
// in its place, one value of a valid body.
class DamagedIdTest : public ClientTest,
                      public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

TEST_P(DamagedIdTest, IsReplacedByANewUuidAndTheStartCompletes) {
  // Each row puts a damaged text under the id's key before the start, so GetUniqueID finds the key
  // but IsGuid refuses its value.
  const std::string key(GCCStaticData::UNIQUE_ID_KEY);
  SettingsStore::SetString(key, GetParam().second);
  Serve({200, kServedDocument});
  StartClient();

  const std::string id = SettingsStore::GetString(key);
  EXPECT_THAT(id, ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-"
                                          "[0-9a-f]{12}"));
  ASSERT_THAT(Bodies(), SizeIs(1));
  // The body must parse and carry the id now in the settings, so what was sent and what was kept
  // are the same.
  EXPECT_EQ(json::parse(Bodies()[0]).at("uid"), id);
  EXPECT_THAT(
      capture.Messages(LogType::Warning),
      ::testing::Contains("The stored installation id is not a UUID; a new one replaces it"));
}

// NotUtf8 is split into two literals because a B directly after \xFF would be read as another hex
// digit. Quotes would close the JSON string and add a second mode if pasted in unescaped.
// UuidThenMore gives its length, 36 characters + NUL + x = 38, so that the text does not end at
// the NUL; a check stopping there would take it for a valid id.
INSTANTIATE_TEST_SUITE_P(
    , DamagedIdTest,
    ::testing::Values(std::pair<std::string, std::string>{"NotUtf8",
                                                          "A\xFF"
                                                          "B"},
                      std::pair<std::string, std::string>{"Quotes", R"(x", "mode": "test\)"},
                      std::pair<std::string, std::string>{"Empty", ""},
                      std::pair<std::string, std::string>{
                          "UuidThenMore",
                          std::string("0f8fad5b-d9cb-469f-a165-70867728950e\0x", 38)}),
    [](const auto& info) { return info.param.first; });

// --- Outcome events -------------------------------------------------------------------------

class OutcomeEventsTest : public ClientTest {
 protected:
  struct Sent {
    std::string name;
    GCCconfigsHandler::AnalyticsParameters parameters;
  };

  void StartWith(const std::string& document) {
    // Subscribed before the client starts, since the outcome events are raised during the start.
    GCCconfigsHandler::AnalyticsEvents().Add(
        [this](const std::string& name, const GCCconfigsHandler::AnalyticsParameters& p) {
          sent.push_back({name, p});
        });
    Serve({200, document});
    // Replaces the provider list with offers, then balance; the tests below depend on that order.
    StartClient([](json& config) {
      config["acs"]["options"] = json::parse(R"([{"provider":"offers"},{"provider":"balance"}])");
    });
  }
  std::vector<Sent> sent;
};

TEST_F(OutcomeEventsTest, ReportsTheVersionOfEachListedSectionInOrder) {
  // The document lists balance before offers, so the expected order can only come from the
  // provider list. One version is a string and one a number, and both must be reported as plain
  // text: "3" and 7 become "offers: 3" and "balance: 7".
  StartWith(R"({"kelvo_behaviour":{"version":"9","config":{}},
                "balance":{"version":7,"config":{}},
                "offers":{"version":"3","config":{}}})");

  ASSERT_THAT(sent, SizeIs(2)) << "kelvo_behaviour is not in the provider list";
  const std::vector<std::string> versions = {"offers: 3", "balance: 7"};
  for (std::size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(versions[i]);
    EXPECT_EQ(sent[i].name, "gcc.inited");
    ASSERT_THAT(sent[i].parameters, SizeIs(2));
    EXPECT_EQ(sent[i].parameters[0].first, "time init");
    // The elapsed time differs from run to run, so only its being a number that is not negative is
    // checked.
    EXPECT_GE(std::stof(sent[i].parameters[0].second), 0.0f);
    EXPECT_EQ(sent[i].parameters[1], std::make_pair(std::string("version_config"), versions[i]));
  }
}

TEST_F(OutcomeEventsTest, ASectionMissingFromTheDocumentIsReportedAsAnError) {
  StartWith(R"({"offers":{"version":"3","config":{}}})");

  // The missing section costs only its own event: offers is still reported as inited, and the
  // error takes balance's place in the order.
  ASSERT_THAT(sent, SizeIs(2));
  EXPECT_EQ(sent[0].name, "gcc.inited");
  EXPECT_EQ(sent[1].name, "gcc.error");
  ASSERT_THAT(sent[1].parameters, SizeIs(2));
  EXPECT_EQ(sent[1].parameters[0].first, "time init");
  EXPECT_EQ(sent[1].parameters[1].first, "reason error");
  EXPECT_THAT(sent[1].parameters[1].second, ::testing::HasSubstr("balance"));
}

// --- Readiness ------------------------------------------------------------------------------

TEST_F(ClientTest, QueuedCallbacksRunInOrderPastAFailureAndLaterOnesAtOnce) {
  std::vector<std::string> ran;
  // Registered before any client exists, so the three callbacks have to wait; the throwing one
  // sits in the middle to show that the one after it still runs.
  GCCconfigsHandler::isInitPlugin([&] { ran.push_back("first"); });
  GCCconfigsHandler::isInitPlugin([] { throw std::runtime_error("reader broke"); });
  GCCconfigsHandler::isInitPlugin([&] { ran.push_back("third"); });
  EXPECT_THAT(ran, IsEmpty());

  StartClient();
  EXPECT_THAT(ran, ElementsAre("first", "third"));
  // While the queue is being run there is no caller to receive the exception, so it goes to the
  // log, once.
  EXPECT_THAT(capture.Messages(LogType::Exception),
              ElementsAre(::testing::HasSubstr("reader broke")));

  // The client is ready by now, so the callback runs inside this call, with no tick in between.
  GCCconfigsHandler::isInitPlugin([&] { ran.push_back("late"); });
  EXPECT_THAT(ran, ElementsAre("first", "third", "late")) << "run before isInitPlugin returned";
  EXPECT_THROW(GCCconfigsHandler::isInitPlugin([] { throw std::runtime_error("late"); }),
               std::runtime_error)
      << "once ready, a failure reaches the caller";
}

TEST_F(ClientTest, ASecondClientDestroysItself) {
  StartClient();
  engine::SceneObject::Create("GameControlCenter")->AddComponent<GCCconfigsHandler>();
  // Gives the second client a frame to remove itself before the count.
  engine.Tick();
  // Counts components over all root objects, since both objects carry the same name and a lookup
  // by name could not tell them apart.
  int clients = 0;
  for (engine::SceneObject* root : engine.Roots())
    clients += root->GetComponent<GCCconfigsHandler>() != nullptr;
  EXPECT_EQ(clients, 1);
}

}  // namespace
}  // namespace pianino
