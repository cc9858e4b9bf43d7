#include "services/date_time_utc_request_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/net/testing/loopback_server.h"
#include "engine/platform/testing/log_capture.h"

namespace pianino {
namespace {

using Manager = DateTimeUTCRequestManager;
using engine::LogType;
using engine::testing::TickUntil;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;
using namespace std::chrono;

constexpr const char* kPath = "/api/json/est/now";

// An answer as the service gives it, with the null and the number where text is expected.
std::string Answer(const std::string& currentDateTime) {
  return R"({"id":"1","currentDateTime":")" + currentDateTime +
         R"(","utcOffset":"-05:00:00","isDayLightSavingsTime":false,"dayOfTheWeek":"Friday",)"
         R"("timeZoneName":"Eastern Standard Time","currentFileTime":132213699879780000,)"
         R"("ordinalDate":354,"serviceResponse":null})";
}

// Namespace-scope objects in one source file are initialised from top to bottom, so this must stay
// above kOutcomes, which copies it.
const std::string kAnswer = Answer("2019-12-20T03:46-05:00");
// 03:46 at an offset of -05:00 is five hours later in UTC, 08:46 on the same day.
const Manager::DateTime kAnswerUtc = sys_days{2019y / December / 20} + 8h + 46min;

// Floored to milliseconds like the component's own starting time; a finer value taken just before
// it could otherwise compare as later.
Manager::DateTime DeviceNow() {
  return floor<milliseconds>(system_clock::now());
}

class ServerTimeTest : public ::testing::Test {
 protected:
  ServerTimeTest() {
    // onSendDate is static and outlives the fixture, while this listener captures the fixture, so
    // the destructor has to remove it.
    announcement_ = Manager::onSendDate.Add([this](Manager::DateTime time) {
      announced.push_back(time);
      announcedAt.push_back(engine::Time::realTime());
    });
  }
  ~ServerTimeTest() override { Manager::onSendDate.Remove(announcement_); }

  // Answers every request with `status` and `body` (changed later by SetAnswer).
  void Serve(int status, const std::string& body) {
    SetAnswer(status, body);
    server.server().Get(kPath,
                        [this](const httplib::Request& request, httplib::Response& response) {
                          std::lock_guard lock(mutex);
                          queries.push_back(request.params);
                          response.status = status_;
                          response.set_content(body_, "application/json");
                        });
    server.Start();
  }
  void SetAnswer(int status, const std::string& body) {
    std::lock_guard lock(mutex);
    status_ = status;
    body_ = body;
  }
  std::vector<httplib::Params> Queries() {
    std::lock_guard lock(mutex);
    return queries;
  }

  Manager* AddManager(const std::string& url, bool async, const std::string& name = "ServerTime") {
    auto* manager = engine::SceneObject::Create(name)->AddComponent<Manager>();
    // Setting the address after AddComponent is early enough: waking does not read it, and the
    // first request is made from Start on a later tick.
    manager->URL = url;
    manager->requestThroughAsync = async;
    return manager;
  }

  std::vector<std::string> WebrequestLines() const {
    std::vector<std::string> lines;
    for (const std::string& message : capture.Messages(LogType::Info)) {
      if (message.starts_with("[Webrequest] ")) lines.push_back(message);
    }
    return lines;
  }

  engine::Engine engine;
  engine::testing::LogCapture capture;
  engine::testing::LoopbackServer server;
  std::vector<Manager::DateTime> announced;
  std::vector<float> announcedAt;  // real time of each announcement

 private:
  std::mutex mutex;
  std::vector<httplib::Params> queries;
  int status_ = 200;
  std::string body_;
  engine::EventToken announcement_ = 0;
};

// --- The outcomes of the one request, on both paths -------------------------------------------

struct OutcomeCase {
  std::string name;
  std::optional<int> status;  // none: nothing listens
  std::string body;
  std::string line;   // the one "[Webrequest] " line; "{url}" stands for the address asked
  bool lineIsPrefix;  // the transport's own words follow
  bool applied;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) {
  *os << c.name;
}

// 400 and 502 log the body, while 500 falls through to the general failure line with address and
// error. An empty 200 counts as a success in the log, yet nothing is applied, because
// GetServerTime ignores an empty body.
const std::vector<OutcomeCase> kOutcomes = {
    {"Answer", 200, kAnswer, "[Webrequest] successful=" + kAnswer, false, true},
    {"EmptyAnswer", 200, "", "[Webrequest] successful=", false, false},
    {"BadRequest", 400, "unknown zone", "[Webrequest] error unknown zone", false, false},
    {"BadGateway", 502, "<h1>upstream down</h1>", "[Webrequest] error <h1>upstream down</h1>",
     false, false},
    {"ServerError", 500, "broken",
     "[Webrequest] error on url={url}; error=HTTP/1.1 500 Internal Server Error", false, false},
    {"Unreachable", std::nullopt, "", "[Webrequest] error on url={url}; error=", true, false},
};

class OutcomeTest : public ServerTimeTest,
                    public ::testing::WithParamInterface<std::tuple<OutcomeCase, bool>> {};

TEST_P(OutcomeTest, IsLoggedAndOnlyAnAnswerWithATimeIsApplied) {
  const auto& [c, async] = GetParam();
  // Used as it stands only by the case without a status; the others replace it with the server's
  // address.
  std::string url = std::string(engine::testing::kUnreachableServer) + kPath;
  if (c.status) {
    Serve(*c.status, c.body);
    url = server.url(kPath);
  }
  // The component reads the device clock in its constructor, so its starting time must lie between
  // these two readings. The cases that apply nothing check exactly that range below.
  const Manager::DateTime before = DeviceNow();
  AddManager(url, async);
  const Manager::DateTime after = DeviceNow();

  ASSERT_TRUE(TickUntil(engine, [&] { return !WebrequestLines().empty(); }));
  // The extra frames give a second log line or a late change the chance to appear before the
  // checks.
  for (int frame = 0; frame < 3; ++frame) engine.Tick();

  std::string expected = c.line;
  if (const auto at = expected.find("{url}"); at != std::string::npos) {
    // 5 is the length of "{url}". The address is filled in at run time because the table is built
    // before the server has one.
    expected.replace(at, 5, url);
  }
  const std::vector<std::string> lines = WebrequestLines();
  ASSERT_THAT(lines, SizeIs(1));
  if (c.lineIsPrefix) {
    EXPECT_THAT(lines[0], StartsWith(expected));
    // The transport's wording is not fixed here, only that some text follows the prefix.
    EXPECT_GT(lines[0].size(), expected.size()) << "the error text is missing";
  } else {
    EXPECT_EQ(lines[0], expected);
  }
  // Failed requests are logged as Info, and an empty body is ignored silently, so no outcome in
  // the table may produce an Error.
  EXPECT_THAT(capture.Messages(LogType::Error), IsEmpty());

  EXPECT_EQ(Manager::IsLoadedConfig(), c.applied);
  if (c.applied) {
    EXPECT_EQ(Manager::CurrentDateTime(), kAnswerUtc);
    EXPECT_THAT(announced, ElementsAre(kAnswerUtc));
    ASSERT_THAT(announcedAt, SizeIs(1));
    EXPECT_GT(Manager::ConfigLoadTimeSinceStartup(), 0.0f);
    // Exact equality expects realTime to read the same in GetServerTime and in the listener it
    // calls straight afterwards.
    EXPECT_EQ(Manager::ConfigLoadTimeSinceStartup(), announcedAt[0]);
  } else {
    EXPECT_GE(Manager::CurrentDateTime(), before);
    EXPECT_LE(Manager::CurrentDateTime(), after);
    EXPECT_THAT(announced, IsEmpty());
    EXPECT_EQ(Manager::ConfigLoadTimeSinceStartup(), 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(BothPaths, OutcomeTest,
                         ::testing::Combine(::testing::ValuesIn(kOutcomes), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<OutcomeTest::ParamType>& info) {
                           return std::get<0>(info.param).name +
                                  (std::get<1>(info.param) ? "_Awaitable" : "_FrameDriven");
                         });

// A field of the wrong type costs only that field: the number and the null leave their members
// empty while the rest of the answer is still applied.
TEST_F(ServerTimeTest, TheAnswersOtherFieldsAreKeptWhereTheirTypesFit) {
  Serve(200, kAnswer);
  Manager* manager = AddManager(server.url(kPath), true);
  ASSERT_TRUE(TickUntil(engine, [] { return Manager::IsLoadedConfig(); }));
  ASSERT_TRUE(manager->serverTime().has_value());
  const ServerTime& answer = *manager->serverTime();
  EXPECT_EQ(answer.id, "1");
  EXPECT_EQ(answer.currentDateTime, "2019-12-20T03:46-05:00");
  EXPECT_EQ(answer.utcOffset, "-05:00:00");
  EXPECT_FALSE(answer.isDayLightSavingsTime);
  EXPECT_EQ(answer.dayOfTheWeek, "Friday");
  EXPECT_EQ(answer.timeZoneName, "Eastern Standard Time");
  EXPECT_EQ(answer.currentFileTime, "") << "a number where text is expected is left out";
  EXPECT_EQ(answer.ordinalDate, 354);
  EXPECT_EQ(answer.serviceResponse, "") << "null is left out";
}

// --- The address ------------------------------------------------------------------------------

TEST(SetRequestParametresTest, AppendsAQueryParameterAfterTheRightSeparator) {
  struct Case {
    std::string url;
    std::string expected;
  };
  // In the last case the bare '?' already counts as a query, so the pair is joined with '&'
  // although no parameter comes before it.
  const std::vector<Case> cases = {
      {"http://127.0.0.1/now", "http://127.0.0.1/now?key=value"},
      {"http://127.0.0.1/now?zone=est", "http://127.0.0.1/now?zone=est&key=value"},
      {"http://127.0.0.1/now?", "http://127.0.0.1/now?&key=value"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Manager::SetRequestParametres(c.url, "key", "value"), c.expected) << c.url;
  }
}

TEST_F(ServerTimeTest, OnlyTheFrameDrivenPathSendsTheHeaderMapAsQueryParameters) {
  Serve(200, kAnswer);
  Manager* manager = AddManager(server.url(kPath), false);
  std::vector<std::string> bodies;
  const auto keep = [&bodies](const std::string& body) { bodies.push_back(body); };
  manager->Request("?zone=est", {{"a", "1"}, {"b", "2"}}, keep);
  // Request chooses its path when it is called, so the call above stays frame-driven. The
  // component's own request, made from Start on a later tick, takes the awaitable path as well.
  manager->requestThroughAsync = true;
  manager->Request("?zone=est", {{"a", "1"}, {"b", "2"}}, keep);

  // The component's own request at its start asks with no parameters.
  ASSERT_TRUE(TickUntil(engine, [&] { return bodies.size() == 2 && Manager::IsLoadedConfig(); }));
  EXPECT_THAT(bodies, ElementsAre(kAnswer, kAnswer));
  std::vector<httplib::Params> queries = Queries();
  // The three requests may reach the server in any order. Sorting puts the empty set first, then
  // the one beginning with "a", then the one with only "zone".
  std::sort(queries.begin(), queries.end());
  const std::vector<httplib::Params> expected = {
      {}, {{"a", "1"}, {"b", "2"}, {"zone", "est"}}, {{"zone", "est"}}};
  EXPECT_EQ(queries, expected);
}

// --- One component ----------------------------------------------------------------------------

TEST_F(ServerTimeTest, ASecondComponentInALaterSceneDestroysItselfAndTheFirstKeepsItsTime) {
  Serve(200, kAnswer);
  const std::string url = server.url(kPath);
  engine::Ref<Manager> first;
  engine::Ref<engine::SceneObject> later;
  engine::Scenes::Register(0, "First", [&] { first = AddManager(url, true); });
  engine::Scenes::Register(
      1, "Later", [&] { later = &AddManager(url, true, "LaterServerTime")->sceneObject(); });
  engine.SwitchSceneNow(0);
  ASSERT_TRUE(TickUntil(engine, [] { return Manager::IsLoadedConfig(); }));

  // A second request would now bring another time.
  SetAnswer(200, Answer("2021-06-01T10:00-04:00"));
  engine::Scenes::Switch(1);
  TickUntil(
      engine, [] { return false; }, 0.3);

  EXPECT_EQ(engine::Scenes::current().buildIndex, 1);
  EXPECT_FALSE(later) << "the second component's object is destroyed";
  ASSERT_TRUE(first) << "the first component lives on across the switch";
  EXPECT_EQ(Manager::CurrentDateTime(), kAnswerUtc);
  EXPECT_THAT(announced, ElementsAre(kAnswerUtc));
  EXPECT_THAT(Queries(), SizeIs(1));
}

TEST_F(ServerTimeTest, CurrentDateTimeWithoutAComponentLogsAndThrows) {
  EXPECT_THROW(Manager::CurrentDateTime(), std::logic_error);
  // Waking alone makes the component available, so the call below succeeds with the device's time
  // before any tick or answer.
  Manager* manager = AddManager(std::string(engine::testing::kUnreachableServer) + kPath, true);
  EXPECT_NO_THROW(Manager::CurrentDateTime());
  engine::Object::Destroy(&manager->sceneObject());
  engine.Tick();
  EXPECT_THROW(Manager::CurrentDateTime(), std::logic_error) << "a destroyed component is none";
  // One entry for each of the two calls that threw; the successful call between them adds none.
  EXPECT_THAT(capture.Messages(LogType::Error),
              ElementsAre(Manager::kNoInstanceError, Manager::kNoInstanceError));
}

// --- Outside input ----------------------------------------------------------------------------

TEST_F(ServerTimeTest, AnAnswerWithoutADateAndTimeWithAnOffsetIsRejectedAndTheEarlierValuesStay) {
  struct Case {
    std::string name;
    std::string body;
    std::string named;  // what the error quotes
  };
  const auto dated = [](const std::string& name, const std::string& currentDateTime) {
    // The quotes are part of the text searched for. Without them the empty date would be an empty
    // substring, which every message contains.
    return Case{name, Answer(currentDateTime), '"' + currentDateTime + '"'};
  };
  // The dated bodies are readable JSON and fail only at the date, which the error then quotes. A
  // missing or numeric currentDateTime leaves the field empty, so "" is quoted. The last two fail
  // as JSON objects, and their whole body is quoted.
  const std::vector<Case> cases = {
      dated("empty", ""),
      dated("no offset", "2019-12-20T03:46"),
      dated("month 13", "2019-13-20T03:46-05:00"),
      dated("25:00", "2019-12-20T25:00-05:00"),
      dated("leap day in a common year", "2019-02-29T03:46-05:00"),
      dated("trailing text", "2019-12-20T03:46-05:00 EST"),
      {"no currentDateTime", R"({"id":"1"})", R"("")"},
      {"a number", R"({"currentDateTime":20191220})", R"("")"},
      {"not JSON", "03:46 -05:00", "03:46 -05:00"},
      {"not an object", R"(["2019-12-20T03:46-05:00"])", R"(["2019-12-20T03:46-05:00"])"},
  };
  // Never ticked, so the component sends nothing of its own.
  Manager* manager = AddManager(std::string(engine::testing::kUnreachableServer) + kPath, false);
  // Run once before and once after a good answer, so a rejected body is shown to keep the device's
  // time as well as a server's time.
  const auto rejectAll = [&](Manager::DateTime kept, bool loaded) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::size_t errors = capture.Messages(LogType::Error).size();
      manager->GetServerTime(c.body);
      const std::vector<std::string> logged = capture.Messages(LogType::Error);
      // Each body must add exactly one error. A failed ASSERT returns from this lambda only, so
      // the test itself goes on.
      ASSERT_THAT(logged, SizeIs(errors + 1));
      EXPECT_THAT(logged.back(), StartsWith("DateTimeUTCRequestManager: "));
      EXPECT_THAT(logged.back(), HasSubstr(c.named));
      EXPECT_EQ(Manager::CurrentDateTime(), kept);
      EXPECT_EQ(Manager::IsLoadedConfig(), loaded);
    }
  };

  rejectAll(Manager::CurrentDateTime(), false);
  EXPECT_FALSE(manager->serverTime().has_value());
  EXPECT_THAT(announced, IsEmpty());

  // Applied directly, without a server, so the second round starts from a loaded state with known
  // values.
  manager->GetServerTime(kAnswer);
  ASSERT_TRUE(Manager::IsLoadedConfig());
  rejectAll(kAnswerUtc, true);
  // Several rejected bodies parsed as JSON with a date of their own, so this shows that the answer
  // is stored only after its date has been accepted.
  EXPECT_EQ(manager->serverTime()->currentDateTime, "2019-12-20T03:46-05:00");
  EXPECT_THAT(announced, ElementsAre(kAnswerUtc));
}

}  // namespace
}  // namespace pianino
