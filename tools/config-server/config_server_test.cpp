/*
 * Runs the handlers on a loopback server and talks to them over HTTP with a client. One test posts
 * a body and checks the answer under a good and a failing status; the other sends a preflight.
 * Both install the handlers before starting the server.
 */
#include "tools/config-server/config_server.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/net/testing/loopback_server.h"

namespace pianino::tools {
namespace {

TEST(ConfigServerTest, AnswersTheConfigPathWithTheDocumentAndStatus) {
  struct Case {
    int status;
  };
  for (const Case c : {Case{200}, Case{500}}) {
    SCOPED_TRACE(c.status);
    // The callback runs on the server's thread, so the mutex guards the list. Both are declared
    // before the server, so they are destroyed after it and the callback's references stay valid.
    std::mutex mutex;
    std::vector<std::string> bodies;
    engine::testing::LoopbackServer loopback;
    ConfigServer::Install(loopback.server(), {.document = R"({"offers":{}})",
                                              .status = c.status,
                                              .onRequest = [&](const std::string& body) {
                                                std::lock_guard lock(mutex);
                                                bodies.push_back(body);
                                              }});
    loopback.Start();

    httplib::Client client(loopback.url());
    const auto answer = client.Post(std::string(ConfigServer::CONFIG_PATH), R"({"mode": "test"})",
                                    "application/json");
    // A failed connection gives an empty result; stopping here keeps the lines below from
    // dereferencing it.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status);
    EXPECT_EQ(answer->body, R"({"offers":{}})");
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*")
        << "a page from another origin may read the answer, error statuses included";
    std::lock_guard lock(mutex);
    // Comparing the whole list also proves that the callback ran once, with the body unchanged.
    EXPECT_EQ(bodies, std::vector<std::string>{R"({"mode": "test"})"});

    // The lock is still held during this request. That works because the other path has no
    // handler, so nothing calls onRequest and waits for the mutex.
    const auto elsewhere = client.Post("/api/v2/get-config", "{}", "application/json");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->status, 404) << "only the configuration path is served";
  }
}

// What a browser sends before a cross-origin POST of JSON, and what it needs back to send it.
TEST(ConfigServerTest, AnswersTheCorsPreflightOfTheConfigPath) {
  engine::testing::LoopbackServer loopback;
  ConfigServer::Install(loopback.server(), {.document = "{}"});
  loopback.Start();

  httplib::Client client(loopback.url());
  // The client is no browser and sends no preflight of its own, so the headers are spelled out
  // here.
  const httplib::Headers preflight{{"Origin", "http://127.0.0.1:9"},
                                   {"Access-Control-Request-Method", "POST"},
                                   {"Access-Control-Request-Headers", "content-type"}};
  const auto answer = client.Options(std::string(ConfigServer::CONFIG_PATH), preflight);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 204);
  EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*");
  EXPECT_NE(answer->get_header_value("Access-Control-Allow-Methods").find("POST"),
            std::string::npos);
  // The request names the header in lower case and the server answers in its own spelling; header
  // names ignore case, so a browser matches the two.
  EXPECT_NE(answer->get_header_value("Access-Control-Allow-Headers").find("Content-Type"),
            std::string::npos);
  EXPECT_TRUE(answer->body.empty()) << "a preflight's answer carries no document";
}

}  // namespace
}  // namespace pianino::tools
