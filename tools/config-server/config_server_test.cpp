/*
 * Runs the installed handler on a loopback HTTP server and calls it with a real client, once with
 * a success status and once with an error status. The document must arrive unchanged in both
 * cases, and the request body must reach the callback.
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
    // The callback fills `bodies` on the server's thread while the test reads it here. Both are
    // declared before `loopback`, so they outlive the server that refers to them.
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
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status);
    EXPECT_EQ(answer->body, R"({"offers":{}})");
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json");
    // Stays locked through the next request, which works because an unserved path never reaches
    // the callback.
    std::lock_guard lock(mutex);
    EXPECT_EQ(bodies, std::vector<std::string>{R"({"mode": "test"})"});

    const auto elsewhere = client.Post("/api/v2/get-config", "{}", "application/json");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->status, 404) << "only the configuration path is served";
  }
}

}  // namespace
}  // namespace pianino::tools
