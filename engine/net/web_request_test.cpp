/*
 * Sends requests to an HTTP server on the loopback address and checks what each ends with: result,
 * status, body and error text. The fixture gives each test a new engine and a started server with
 * one route per behaviour. A test sends its requests and then ticks the engine, because
 * completions arrive only with a frame. Waiting is bounded, so a request that never ends fails its
 * test instead of hanging it.
 */
#include "engine/net/web_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "engine/core/scene_object.h"
#include "engine/net/testing/loopback_server.h"
#include "engine/storage/testing/temp_folder.h"

namespace engine {
namespace {

using testing::TickUntilDone;

class WebRequestTest : public ::testing::Test {
 protected:
  // Routes are registered before Start, which begins serving on another thread.
  void SetUp() override {
    server.server().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("hi there", "text/plain");
    });
    server.server().Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      // Joins the trace header, the content type and the body with '|', so that one comparison
      // checks all three.
      response.set_content(request.get_header_value("X-Trace") + "|" +
                               request.get_header_value("Content-Type") + "|" + request.body,
                           "text/plain");
    });
    server.server().Get("/fail", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("down", "text/plain");
    });
    server.server().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
      // Longer than the one-second timeout that FailuresSayWhatHappened sets, so the client gives
      // up first.
      std::this_thread::sleep_for(std::chrono::milliseconds(2500));
      response.set_content("late", "text/plain");
    });
    server.server().Get("/long", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(5000, 'x'), "text/plain");
    });
    // Chunked: no length in the headers, so only the collected body can tell.
    server.server().Get("/stream", [](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        const std::string chunk(1000, 'y');
        // Five chunks of 1000 bytes make 5000, the size /long sends, so one pair of limits fits
        // both routes.
        for (int i = 0; i < 5; ++i) sink.write(chunk.data(), chunk.size());
        sink.done();
        return true;
      });
    });
    // /hop/N sends the client on to /hop/N-1; /hop/0 answers.
    server.server().Get(R"(/hop/(\d+))",
                        [this](const httplib::Request& request, httplib::Response& response) {
                          // Counts the first request as well as the redirected ones: /hop/2 adds
                          // three, for 2, 1 and 0.
                          ++hops;
                          const int left = std::stoi(request.matches[1]);
                          if (left == 0) return response.set_content("arrived", "text/plain");
                          response.set_redirect("/hop/" + std::to_string(left - 1), 302);
                        });
    server.Start();
  }

  Engine engine;
  testing::LoopbackServer server;
  // Written on the server's side and read by the test's thread, hence atomic.
  std::atomic<int> hops{0};
};

TEST_F(WebRequestTest, GetCompletesAtTheStartOfAFrame) {
  auto request = WebRequest::Get(server.url("/hello"));
  request->Send();
  // The network thread answers while this one sleeps between frames, however long it takes.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!request->isDone() && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // No Tick has run since the loop's condition was checked, so a request found done here was
    // completed outside a frame.
    ASSERT_FALSE(request->isDone()) << "completion waits for the main thread's frame";
    engine.Tick();
  }
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), WebRequest::Result::Success);
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), "hi there");
  EXPECT_EQ(request->error(), "");
}

TEST_F(WebRequestTest, PostSendsBodyAndHeaders) {
  auto request = WebRequest::Post(server.url("/echo"), R"({"mode":1})", "application/json");
  request->SetRequestHeader("X-Trace", "abc");
  request->Send();
  ASSERT_TRUE(TickUntilDone(engine, *request));
  EXPECT_EQ(request->text(), R"(abc|application/json|{"mode":1})");
}

TEST_F(WebRequestTest, FailuresSayWhatHappened) {
  auto failing = WebRequest::Get(server.url("/fail"));
  auto slow = WebRequest::Get(server.url("/slow"));
  slow->SetTimeout(1);
  auto refused = WebRequest::Get("http://127.0.0.1:1/nothing");
  auto forbidden_scheme = WebRequest::Get("ftp://127.0.0.1/file");
  // All four are sent before the first wait, so the slow one's second overlaps with the others.
  for (auto* request : {&failing, &slow, &refused, &forbidden_scheme}) (*request)->Send();
  for (auto* request : {&failing, &slow, &refused, &forbidden_scheme}) {
    ASSERT_TRUE(TickUntilDone(engine, **request));
  }
  EXPECT_EQ(failing->result(), WebRequest::Result::ProtocolError);
  EXPECT_EQ(failing->error(), "HTTP/1.1 500 Internal Server Error");
  // A protocol error still carries the body the server sent.
  EXPECT_EQ(failing->text(), "down");
  for (auto* request : {&slow, &refused, &forbidden_scheme}) {
    SCOPED_TRACE((*request)->url());
    EXPECT_EQ((*request)->result(), WebRequest::Result::ConnectionError);
    EXPECT_FALSE((*request)->error().empty());
  }
}

TEST_F(WebRequestTest, FiveRedirectsAreFollowedAndASixthIsRefused) {
  struct Case {
    int redirects;
    WebRequest::Result result;
  };
  // Five is the last count allowed. From /hop/6 the client follows five redirects to /hop/1, whose
  // answer would be the sixth. The chain of 1000 shows that the cost does not grow with its
  // length.
  for (const Case& c :
       {Case{5, WebRequest::Result::Success}, Case{6, WebRequest::Result::ConnectionError},
        Case{1000, WebRequest::Result::ConnectionError}}) {
    SCOPED_TRACE(c.redirects);
    // The cases share one fixture, so the count starts again for each.
    hops = 0;
    auto request = WebRequest::Get(server.url("/hop/" + std::to_string(c.redirects)));
    request->Send();
    ASSERT_TRUE(TickUntilDone(engine, *request));
    EXPECT_EQ(request->result(), c.result) << request->error();
    // Comes to 6 in each case: min(5, 5), min(6, 5) and min(1000, 5) are all 5, plus the first
    // request.
    EXPECT_EQ(hops, std::min(c.redirects, 5) + 1) << "one request and at most five redirects";
  }
}

TEST_F(WebRequestTest, FileAddressesReadLocalFiles) {
  testing::TempFolder folder;
  // The explicit length keeps the two zero bytes, at which a string made from the bare literal
  // would end. They show that the file is read as binary data.
  const auto file = folder.Write("Record_1.wav", std::string("RIFF\0\0", 6));
  auto found = WebRequest::GetLocalFile("file://" + file.string());
  auto missing = WebRequest::GetLocalFile("file://" + (folder / "absent.wav").string());
  found->Send();
  missing->Send();
  ASSERT_TRUE(TickUntilDone(engine, *found));
  ASSERT_TRUE(TickUntilDone(engine, *missing));
  EXPECT_EQ(found->result(), WebRequest::Result::Success);
  EXPECT_EQ(found->text(), std::string("RIFF\0\0", 6));
  EXPECT_EQ(missing->result(), WebRequest::Result::ConnectionError);
}

TEST_F(WebRequestTest, OnlyALocalFileRequestReadsFileAddresses) {
  testing::TempFolder folder;
  const auto file = folder.Write("secret.txt", "private");
  const std::string address = "file://" + file.string();
  // Covers the rule from both sides: a file address given to Get and Post, and an HTTP address
  // given to GetLocalFile.
  auto got = WebRequest::Get(address);
  auto posted = WebRequest::Post(address, "{}", "application/json");
  auto local = WebRequest::GetLocalFile(server.url("/hello"));
  for (auto* request : {&got, &posted, &local}) (*request)->Send();
  for (auto* request : {&got, &posted, &local}) {
    SCOPED_TRACE((*request)->url());
    ASSERT_TRUE(TickUntilDone(engine, **request));
    EXPECT_EQ((*request)->result(), WebRequest::Result::ConnectionError);
    // Neither the file's content nor the server's greeting may come through with the failure.
    EXPECT_EQ((*request)->text(), "");
  }
}

TEST_F(WebRequestTest, AnAnswerPastTheLimitFailsAndSaysSo) {
  for (const char* path : {"/long", "/stream"}) {
    SCOPED_TRACE(path);
    auto capped = WebRequest::Get(server.url(path));
    // The answer has 5000 bytes: too many for 4096, but just within the 5000 below, since the
    // limit itself is still accepted.
    capped->SetMaxResponseBytes(4096);
    auto roomy = WebRequest::Get(server.url(path));
    roomy->SetMaxResponseBytes(5000);
    capped->Send();
    roomy->Send();
    ASSERT_TRUE(TickUntilDone(engine, *capped));
    ASSERT_TRUE(TickUntilDone(engine, *roomy));
    EXPECT_EQ(capped->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(capped->error(), "the answer is longer than the 4096 bytes this request accepts");
    // The part received before the limit was passed is not handed over.
    EXPECT_EQ(capped->text(), "");
    EXPECT_EQ(roomy->result(), WebRequest::Result::Success);
    EXPECT_EQ(roomy->text().size(), 5000u);
  }
}

TEST_F(WebRequestTest, ALaterEngineStillGetsItsCompletions) {
  auto first = WebRequest::Get(server.url("/hello"));
  first->Send();
  ASSERT_TRUE(TickUntilDone(engine, *first));
  // The next engine may well be built where this one was.
  engine.~Engine();
  // Built in the same storage, the new engine has the old one's address, so the two cannot be told
  // apart by pointer. The fixture's destructor then destroys this one.
  new (&engine) Engine();
  auto second = WebRequest::Get(server.url("/hello"));
  second->Send();
  EXPECT_TRUE(TickUntilDone(engine, *second, 5));
}

// The routine fills got only after the awaited request has finished, so a got that is no longer
// empty tells the test that the routine was resumed.
class Fetcher : public Component {
 public:
  std::string got;
  std::string url;
  Routine Fetch() {
    auto request = WebRequest::Get(url);
    request->Send();
    co_await *request;
    got = request->text();
  }
};

TEST_F(WebRequestTest, RoutineAwaitsARequest) {
  auto* fetcher = SceneObject::Create("fetcher")->AddComponent<Fetcher>();
  // Fetch reads url when it runs, so the address is set before the routine starts.
  fetcher->url = server.url("/hello");
  fetcher->StartRoutine(fetcher->Fetch());
  // Ends as soon as got is filled; after 2000 frames without it the comparison below fails.
  for (int frame = 0; frame < 2000 && fetcher->got.empty(); ++frame) {
    engine.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(fetcher->got, "hi there");
}

}  // namespace
}  // namespace engine
